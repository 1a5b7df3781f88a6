/*
 * Drives a radar that gives each tracked object two markers, a blip and an edge marker, and shows
 * one of them by moving them between the "Radar" and "Invisible" layers. The set-up builds an
 * engine on the game's content, fills in the radar and runs frames so that the markers exist
 * before a test asks for them. The tests then move or destroy the tracked objects, run frames
 * again and read layers, parents and positions. The last test uses the same engine for the camera
 * that follows a target over the map.
 */
#include <memory>
#include <string>

#include "hud/Radar.h"
#include "hud/miniCameraScript.h"
#include "platform/engine/Engine.h"
#include "tests/engine/EngineFixture.h"

namespace {

using eng::Vec3;

// A radar at the origin with a range of 10, tracking two objects with the game's own blip template.
class RadarTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Ends the base fixture's engine before the next one is built. Assignment alone would
    // construct the new engine while the old one was still alive.
    engine.reset();
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{std::string(SNIPER_TEST_DIR) + "/../content"});
    radarLayer = engine->LayerFromName("Radar");
    invisibleLayer = engine->LayerFromName("Invisible");

    near = engine->CreateObject("Near Target");
    near->transform().SetPosition({0, 0, 5});
    far = engine->CreateObject("Far Target");
    far->transform().SetPosition({10, 0, 0});  // exactly at the range: inside

    radar = engine->CreateObject("Radar")->AddComponent<Radar>();
    // The radar's fields are filled in before any frame runs, and the Step at the end gives it the
    // frames in which its marker lists fill up.
    radar->radarPrefab = eng::TemplateRef{engine->LoadTemplate("Radar Blip"), {}};
    radar->trackedObjects = {eng::ObjectRef(near), eng::ObjectRef(far)};
    radar->switchDistance = 10;
    radar->helpTransform = eng::ObjectRef(engine->CreateObject("Radar Aim"));
    Step();
  }

  // Runs frames until at least one physics step has happened.
  void Step() { Frames(2, 0.02); }

  // The lookup with at() throws on a missing marker, so a test fails there instead of reading past
  // the end of the list.
  eng::SceneObject* BlipOf(size_t i) const { return radar->RadarObjects().at(i).Get(); }
  eng::SceneObject* EdgeOf(size_t i) const { return radar->borderObjects.at(i).Get(); }
  // The sprite is a child object with a layer of its own, so moving only the marker's root would
  // leave the picture where it was.
  static int SpriteLayer(const eng::SceneObject& marker) { return marker.transform().Find("radarSprite")->Object().Layer(); }

  // Whether object i is shown by its own blip (and its edge marker is hidden), sprites included.
  ::testing::AssertionResult ShownByBlip(size_t i) const {
    const eng::SceneObject& blip = *BlipOf(i);
    const eng::SceneObject& edge = *EdgeOf(i);
    // Four layers have to agree: root and sprite of the blip on the radar, root and sprite of the
    // edge marker off it.
    if (blip.Layer() == radarLayer && SpriteLayer(blip) == radarLayer && edge.Layer() == invisibleLayer &&
        SpriteLayer(edge) == invisibleLayer)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "blip layer " << blip.Layer() << "/" << SpriteLayer(blip) << ", edge layer "
                                         << edge.Layer() << "/" << SpriteLayer(edge);
  }
  ::testing::AssertionResult ShownByEdge(size_t i) const {
    const eng::SceneObject& blip = *BlipOf(i);
    const eng::SceneObject& edge = *EdgeOf(i);
    // This is the mirror image of ShownByBlip, not its negation: a pair that was switched only
    // halfway fails both checks.
    if (edge.Layer() == radarLayer && SpriteLayer(edge) == radarLayer && blip.Layer() == invisibleLayer &&
        SpriteLayer(blip) == invisibleLayer)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "blip layer " << blip.Layer() << "/" << SpriteLayer(blip) << ", edge layer "
                                         << edge.Layer() << "/" << SpriteLayer(edge);
  }

  int radarLayer = -1;
  int invisibleLayer = -1;
  eng::SceneObject* near = nullptr;
  eng::SceneObject* far = nullptr;
  Radar* radar = nullptr;
};

TEST_F(RadarTest, EveryTrackedObjectGetsABlipAndAnEdgeMarkerAsChildren) {
  ASSERT_EQ(radar->RadarObjects().size(), 2u);
  ASSERT_EQ(radar->borderObjects.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    eng::SceneObject* tracked = radar->trackedObjects[i].Get();
    EXPECT_EQ(BlipOf(i)->Parent(), tracked);
    EXPECT_EQ(EdgeOf(i)->Parent(), tracked);
    EXPECT_NE(BlipOf(i), EdgeOf(i));
    // A blip sits exactly on its object. The edge marker's position is left out here, since it
    // matters only beyond the range.
    EXPECT_EQ(BlipOf(i)->transform().Position(), tracked->transform().Position());
  }
}

TEST_F(RadarTest, ExactlyAtTheRangeCountsAsInside) {
  // Object 0 is 5 away and object 1 exactly 10, with a switch distance of 10, so the comparison
  // must include the limit.
  EXPECT_TRUE(ShownByBlip(0));
  EXPECT_TRUE(ShownByBlip(1));
}

TEST_F(RadarTest, BeyondTheRangeTheEdgeMarkerStandsInAtTheRangeAndSwitchesBack) {
  far->transform().SetPosition({30, 0, 40});  // 50 away
  Step();
  EXPECT_TRUE(ShownByEdge(1));
  // The edge marker lies on the line from the radar to the object, at the range: (30, 0, 40) * 10
  // / 50 = (6, 0, 8).
  const Vec3 edge = EdgeOf(1)->transform().Position();
  EXPECT_NEAR(edge.x, 6, 1e-4);
  EXPECT_NEAR(edge.y, 0, 1e-4);
  EXPECT_NEAR(edge.z, 8, 1e-4);
  EXPECT_TRUE(ShownByBlip(0)) << "the other object is untouched";

  // The distance is now the root of 9 + 16, which is 5, so the blip must take over again.
  far->transform().SetPosition({0, 3, -4});
  Step();
  EXPECT_TRUE(ShownByBlip(1));
}

TEST_F(RadarTest, ADestroyedObjectTakesBothMarkersAndIsSkipped) {
  // References are taken while the markers still exist, because they can be asked afterwards
  // whether their object is gone; plain pointers could not.
  eng::ObjectRef blip(BlipOf(1));
  eng::ObjectRef edge(EdgeOf(1));
  engine->Destroy(far);
  Frames(1);
  EXPECT_FALSE(blip.Get());
  EXPECT_FALSE(edge.Get());

  // Earlier messages are dropped so that the final check covers just the steps run with a
  // destroyed object still among the tracked ones.
  eng::Log::ClearCapture();
  // Moving the remaining object to 20, beyond the range of 10, forces a switch and so proves that
  // the radar still updates it.
  near->transform().SetPosition({0, 0, -20});
  Step();
  EXPECT_TRUE(ShownByEdge(0)) << "the radar keeps serving the objects that are left";
  EXPECT_TRUE(eng::Log::Captured().empty());
}

TEST_F(RadarTest, MiniMapCameraFollowsTheTargetOnTheGround) {
  eng::SceneObject* camera = engine->CreateObject("Map Camera");
  camera->transform().SetPosition({0, 150, 0});
  camera->transform().Rotate({90, 0, 0});
  const eng::Quat rotation = camera->transform().Rotation();
  camera->AddComponent<miniCameraScript>()->MiniMapTarget = eng::ObjectRef(far);
  // The target's height of 3 differs from the camera's 150 on purpose: x and z must be taken over,
  // while y stays 150.
  far->transform().SetPosition({12, 3, -7});
  Frames(2);
  EXPECT_EQ(camera->transform().Position(), Vec3(12, 150, -7));
  EXPECT_EQ(camera->transform().Rotation(), rotation);
}

}  // namespace
