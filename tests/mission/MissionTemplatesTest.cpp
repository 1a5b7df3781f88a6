/*
 * Places each mission-object template alone in a level and compares the copy with one row of a
 * table: tag, layer, mission component, colliders and map marker. The table is the contract
 * between the template files and the code that relies on them, so a deliberate change to a
 * template needs its row changed as well.
 */
#include <functional>
#include <string>
#include <vector>

#include "mission/DummyObject.h"
#include "mission/ReleaseHostage.h"
#include "mission/TriggerScript.h"
#include "platform/minimap/MapMarker.h"
#include "platform/render/MeshRenderer.h"
#include "tests/mission/MissionObjectTest.h"

namespace {

// Layer numbers as the templates store them. The characters' layer is the one
// MissionObjectTest::Shoot casts its ray against.
constexpr int kTriggers = 12;
constexpr int kCharacters = 13;

struct TemplateCase {
  const char* name;
  const char* tag;
  int layer;
  const char* component;  // the mission component on the root
  bool marker;            // shown on the mini-map
  bool solidRoot;         // the root itself is what a shot hits
};

void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.name; }

class MissionTemplatesTest : public MissionObjectTest, public ::testing::WithParamInterface<TemplateCase> {};

// Looks the component up by its type name, which lets the table name it as plain text.
bool HasComponent(const eng::SceneObject& o, const char* type) { return o.GetComponent(type) != nullptr; }

// Every template loads on its own into a level, looks like something, has its trigger volume, tag,
// layer and mission component, and carries a map marker whose icon is on the radar layer.
TEST_P(MissionTemplatesTest, LoadsWithItsLookVolumeTagLayerAndMarker) {
  const TemplateCase& c = GetParam();
  StartLevel(4);
  // Errors logged while the level started are dropped, so the count below belongs to the template.
  eng::Log::ClearCapture();
  eng::SceneObject* copy = Place(c.name, eng::Vec3(0, 0, 50));
  ASSERT_NE(copy, nullptr);
  Frames(2);
  EXPECT_EQ(Errors(), 0);
  EXPECT_EQ(copy->Tag(), c.tag);
  EXPECT_EQ(copy->Layer(), c.layer);
  // The Patrol Point row names no component, so the check is skipped for it.
  if (*c.component) {
    EXPECT_TRUE(HasComponent(*copy, c.component));
  }
  std::vector<eng::MeshRenderer*> looks;
  // The visible mesh may sit on a child, so the whole hierarchy is searched.
  copy->GetComponentsInChildren(looks);
  EXPECT_FALSE(looks.empty());

  // Counts box colliders on the root alone; those on children are left out, which is why a
  // template with solid children can still expect 0 solids.
  int triggers = 0, solids = 0;
  for (const auto& component : copy->Components())
    if (auto* box = dynamic_cast<eng::BoxCollider*>(component.get())) (box->isTrigger ? triggers : solids) += 1;
  EXPECT_EQ(triggers, 1);
  EXPECT_EQ(solids, c.solidRoot ? 1 : 0);

  auto* marker = copy->GetComponent<eng::MapMarker>();
  // Works both ways: a marker on a template that should have none fails too.
  ASSERT_EQ(marker != nullptr, c.marker);
  if (marker) {
    ASSERT_NE(marker->icon.Get(), nullptr);
    EXPECT_EQ(marker->icon.Get()->Layer(), engine->LayerFromName("Radar"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Templates, MissionTemplatesTest,
    ::testing::Values(TemplateCase{"Training Target", "DummyTarget", kCharacters, "DummyObject", true, true},
                      TemplateCase{"Helicopter", "Helicopter", kCharacters, "DummyObject", true, true},
                      TemplateCase{"Marked Building", "Untagged", 0, "DummyObject", true, false},
                      TemplateCase{"Destructible Target", "Untagged", 0, "DummyObject", true, false},
                      TemplateCase{"Waypoint", "Untagged", kTriggers, "DummyObject", true, false},
                      TemplateCase{"Safe Spot", "Untagged", kTriggers, "DummyObject", true, false},
                      TemplateCase{"Bomb Zone", "Untagged", kTriggers, "TriggerScript", true, false},
                      TemplateCase{"AA Gun", "Untagged", kTriggers, "TriggerScript", true, false},
                      TemplateCase{"Hostage Spot", "Untagged", kTriggers, "ReleaseHostage", false, false},
                      TemplateCase{"Patrol Point", "NextPoint", kTriggers, "", false, false}),
    [](const auto& info) {
      // Test names may not contain spaces, so "Training Target" becomes "TrainingTarget".
      std::string name = info.param.name;
      std::erase(name, ' ');
      return name;
    });

}  // namespace
