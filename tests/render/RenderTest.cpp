/*
 * Checks what the render components and the render texture registry hold and report, without
 * comparing any drawn pixels. The fixture starts an engine on a small content folder; a test then
 * loads its scene or creates objects by hand, and reads back cameras, lights, shapes and textures.
 * Bad input should give a usable fallback or a dropped entry plus one log message, so the captured
 * log is part of the result. The registry is also tested without an engine, on a file written to a
 * temporary folder.
 */
#include <filesystem>
#include <fstream>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "tests/engine/EngineFixture.h"

namespace {

using eng::Camera;
using eng::MeshRenderer;

// An engine on tests/render/content: the scene "Range" and the render texture "MiniMap" (512 x 256).
class RenderTest : public EngineTest {
 protected:
  void SetUp() override {
    eng::Log::SetConsole(false);
    // Cleared before the engine is made, so that messages from its start count in the tests too.
    eng::Log::ClearCapture();
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{std::string(SNIPER_TEST_DIR) + "/render/content"});
  }

  Camera* AddCamera(const std::string& name, const std::string& tag) {
    eng::SceneObject* o = engine->CreateObject(name);
    o->SetTag(tag);
    return o->AddComponent<Camera>();
  }
};

TEST_F(RenderTest, SceneFileGivesRenderersCamerasAndLightsTheirLook) {
  ASSERT_TRUE(engine->Scenes().LoadNow(0));

  const auto* tower = engine->Find("Tower")->GetComponent<MeshRenderer>();
  EXPECT_EQ(tower->Shape(), eng::MeshShape::Cylinder);
  EXPECT_EQ(tower->size, eng::Vec3(3, 8, 3));
  EXPECT_NEAR(tower->color.r, 0x7a / 255.f, 1e-6);
  EXPECT_NEAR(tower->color.b, 0x55 / 255.f, 1e-6);
  EXPECT_FALSE(tower->castShadows);
  EXPECT_TRUE(tower->Enabled());
  const auto* crate = engine->Find("Crate")->GetComponent<MeshRenderer>();
  EXPECT_EQ(crate->Shape(), eng::MeshShape::Box);
  EXPECT_EQ(crate->size, eng::Vec3(1, 1, 1));
  EXPECT_FALSE(crate->Enabled());

  const auto* sun = engine->Find("Sun")->GetComponent<eng::Light>();
  EXPECT_EQ(sun->Kind(), eng::LightType::Directional);
  EXPECT_FLOAT_EQ(sun->intensity, 1.2f);
  const auto* lamp = engine->Find("Lamp")->GetComponent<eng::Light>();
  EXPECT_EQ(lamp->Kind(), eng::LightType::Point);
  EXPECT_FLOAT_EQ(lamp->range, 6);

  Camera* main = Camera::Main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Object().Name(), "FPS Camera");
  EXPECT_FLOAT_EQ(main->fieldOfView, 55);
  EXPECT_FLOAT_EQ(main->nearClip, 0.1f);
  EXPECT_FLOAT_EQ(main->farClip, 800);
  EXPECT_EQ(main->clearColor, (eng::Color{0, 0, 0, 1}));
  // The camera's culling mask has bit 12 set and bit 13 clear.
  EXPECT_TRUE(main->Renders(12));
  EXPECT_FALSE(main->Renders(13));
  EXPECT_TRUE(main->targetTexture.Empty());
  main->fieldOfView = 20;  // a scope zooms in
  EXPECT_FLOAT_EQ(Camera::Main()->fieldOfView, 20);

  const auto* map = engine->Find("MiniMap Camera")->GetComponent<Camera>();
  EXPECT_TRUE(map->orthographic);
  EXPECT_FLOAT_EQ(map->orthographicSize, 40);
  // The camera holds just a reference to its texture; the registry turns that into the entry with
  // a name and a size.
  const eng::RenderTexture& texture = engine->GetSystem<eng::RenderSystem>()->Textures().Get(map->targetTexture);
  EXPECT_EQ(texture.name, "MiniMap");
  EXPECT_EQ(texture.width, 512);
  EXPECT_EQ(texture.height, 256);

  const auto order = engine->GetSystem<eng::RenderSystem>()->CamerasByDepth();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], map);
  EXPECT_EQ(order[1], main);
  EXPECT_EQ(eng::Log::Count("Render"), 0);
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* untagged = AddCamera("Cut-scene Camera", "Untagged");
  untagged->depth = 10;
  EXPECT_EQ(Camera::Main(), nullptr);  // depth does not make a camera the main one
  Camera* first = AddCamera("FPS Camera", "MainCamera");
  Camera* second = AddCamera("Blast Camera", "MainCamera");
  EXPECT_EQ(Camera::Main(), first);
  // Main follows the present state: disabling a camera or deactivating its object passes the role
  // on at once, with no frame in between.
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
  second->Object().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(RenderTest, CullingMaskSelectsLayers) {
  Camera* radar = AddCamera("Radar Camera", "Untagged");
  struct Case {
    int mask, layer;
    bool drawn;
  };
  // A layer is drawn when its bit is set in the mask: 1 << 13 draws 13 and not 12, ~(1 << 9) draws
  // all but 9, and -1 has all 32 bits set. Layers 32 and -1 have no bit, and shifting by them is
  // undefined in C++, so they must be refused even with a full mask.
  const std::vector<Case> cases = {{-1, 0, true},       {-1, 31, true},      {0, 0, false},
                                   {1 << 13, 13, true}, {1 << 13, 12, false}, {~(1 << 9), 9, false},
                                   {~(1 << 9), 31, true}, {-1, 32, false},     {-1, -1, false}};
  for (const auto& c : cases) {
    radar->cullingMask = c.mask;
    EXPECT_EQ(radar->Renders(c.layer), c.drawn) << c.mask << " layer " << c.layer;
  }
}

TEST_F(RenderTest, UnknownShapeOrLightKindIsReportedOnceAndDrawnPlainly) {
  eng::SceneObject* cone = engine->CreateObject("Cone");
  // Inactive while the components are added, so that the wrong names are in place before the
  // object first becomes active.
  cone->SetActive(false);
  auto* mesh = cone->AddComponent<MeshRenderer>();
  mesh->shape = "cone";
  auto* light = cone->AddComponent<eng::Light>();
  light->kind = "spot";
  cone->SetActive(true);
  cone->SetActive(false);
  // The second activation meets the same bad names again and must not add a second message.
  cone->SetActive(true);
  EXPECT_EQ(mesh->Shape(), eng::MeshShape::Box);
  EXPECT_EQ(light->Kind(), eng::LightType::Directional);
  EXPECT_EQ(eng::Log::Count("MeshRenderer on \"Cone\": unknown shape \"cone\""), 1);
  EXPECT_EQ(eng::Log::Count("Light on \"Cone\": unknown kind \"spot\""), 1);
  for (const char* name : {"box", "sphere", "capsule", "cylinder", "plane"})
    EXPECT_TRUE(MeshRenderer::ParseShape(name).has_value()) << name;
  // Shape names are matched with their case, so a capital letter makes the name unknown.
  EXPECT_FALSE(MeshRenderer::ParseShape("Box").has_value());
}

TEST_F(RenderTest, UnlistedTextureIsMadeAtTheDefaultSizeWithOneWarning) {
  auto& textures = engine->GetSystem<eng::RenderSystem>()->Textures();
  // Find only looks and gives null for a missing name, while Get makes the entry and then keeps
  // returning that same one.
  EXPECT_EQ(textures.Find("Radar"), nullptr);
  const eng::RenderTexture& radar = textures.Get({"texture", "Radar"});
  EXPECT_EQ(radar.width, 256);
  EXPECT_EQ(radar.height, 256);
  EXPECT_EQ(&textures.Get({"texture", "Radar"}), &radar);
  EXPECT_EQ(eng::Log::Count("Render: no texture \"Radar\""), 1);
  textures.Define("Radar", 128, 64);
  // Looked up again by name, so the test does not depend on the earlier reference surviving the
  // new definition.
  EXPECT_EQ(textures.Find("Radar")->width, 128);
}

TEST(RenderTextures, BrokenEntriesAreReportedAndTheGoodOnesKept) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "render_textures_broken";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "render_textures.json").string();
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // reads it. Of the four entries only MiniMap is good: Huge is too wide, Flat has no height and
  // the width of Odd is not a whole number.
  std::ofstream(file) << R"({"textures": {"MiniMap": {"width": 256, "height": 128}, "Huge": {"width": 99999,
                            "height": 1}, "Flat": {"width": 64}, "Odd": {"width": 1.5, "height": 2}}})";
  eng::Log::SetConsole(false);
  eng::Log::ClearCapture();
  eng::RenderTextureRegistry textures;
  textures.Load(dir.string());
  ASSERT_NE(textures.Find("MiniMap"), nullptr);
  EXPECT_EQ(textures.Find("MiniMap")->height, 128);
  for (const char* bad : {"Huge", "Flat", "Odd"}) {
    EXPECT_EQ(textures.Find(bad), nullptr) << bad;
    EXPECT_EQ(eng::Log::Count(file + ": texture \"" + bad + "\" needs a \"width\" and a \"height\""), 1) << bad;
  }
  std::ofstream(file) << "{\"textures\": 3}";
  textures.Load(dir.string());
  // A second Load starts afresh: the entry from the first file is gone even though the new file
  // could not be used.
  EXPECT_EQ(textures.Find("MiniMap"), nullptr);
  EXPECT_EQ(eng::Log::Count(file + ": expected {\"textures\""), 1);
}

}  // namespace
