// Things that come into the world during play: shapes copied from templates, and images outside any
// canvas (an enemy's health bar) drawn as bars that face the camera.
#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "tests/client/ClientFixture.h"

namespace {

// The fixture's "World" scene: a camera at the origin looking along +z at an empty sky.
class WorldDrawTest : public ClientTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Start(FixtureContent(), "World", WorldScale())); }
  virtual float WorldScale() const { return 1; }

  // How much redder than the rest the pixel at `x`, `y` (fractions of the frame, 0 at the top) is.
  int Redness(double x, double y) {
    const auto frame = Capture();
    const auto px = static_cast<size_t>(x * frame.width), py = static_cast<size_t>(y * frame.height);
    const uint8_t* p = &frame.pixels[(py * static_cast<size_t>(frame.width) + px) * 3];
    return static_cast<int>(p[0]) - (static_cast<int>(p[1]) + static_cast<int>(p[2])) / 2;
  }
};

TEST_F(WorldDrawTest, ShapesInstantiatedDuringPlayAreDrawn) {
  Frames(2);
  EXPECT_LT(Redness(0.5, 0.5), 0) << "the sky is blue";
  eng::Engine& engine = app->GetEngine();
  ASSERT_NE(engine.Instantiate(eng::TemplateRef{engine.LoadTemplate("Crate"), {}}, {0, 0, 4}, {1, 0, 0, 0}), nullptr);
  Frames(1);
  EXPECT_GT(Redness(0.5, 0.5), 60);
}

// A red bar half filled from the left, two metres wide at the centre of the view: red left of the
// centre, sky right of it.
TEST_F(WorldDrawTest, AnImageOutsideACanvasIsABarFacingTheCamera) {
  Frames(2);
  eng::Engine& engine = app->GetEngine();
  eng::SceneObject* bar = engine.CreateObject("Health Bar", nullptr);
  bar->transform().localPosition = {0, 0, 4};
  bar->transform().localScale = {2, 8, 1};
  auto* image = bar->AddComponent<eng::Image>();
  image->color = {0.9f, 0.05f, 0.05f, 1};
  image->fillMethod = eng::FillMethod::Horizontal;
  image->SetFillAmount(0.5f);
  Frames(1);
  EXPECT_GT(Redness(0.45, 0.5), 60);
  EXPECT_LT(Redness(0.55, 0.5), 0);
}

// The world drawn at half the screen's size (as on a software rasteriser) still fills the whole
// frame, scaled up: the crate in the middle of the view is in the middle of the picture, the sky in
// every corner.
class HalfSizeWorldTest : public WorldDrawTest {
 protected:
  float WorldScale() const override { return 0.5f; }
};

TEST_F(HalfSizeWorldTest, TheWorldIsScaledUpOverTheWholeScreen) {
  eng::Engine& engine = app->GetEngine();
  ASSERT_NE(engine.Instantiate(eng::TemplateRef{engine.LoadTemplate("Crate"), {}}, {0, 0, 4}, {1, 0, 0, 0}), nullptr);
  Frames(2);
  EXPECT_GT(Redness(0.5, 0.5), 60);
  for (const auto& [x, y] : {std::pair{0.05, 0.05}, {0.95, 0.05}, {0.05, 0.95}, {0.95, 0.95}})
    EXPECT_LT(Redness(x, y), 0) << "sky at " << x << ", " << y;
}

// The sun's shadow map is drawn again only when what casts a shadow moves or the sun's square does:
// the fixture standing still keeps its map, its crate pushed aside brings the pass back.
class ShadowMapTest : public ClientTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Start(FixtureContent(), "Fixture")); }
  int ShadowPasses(int frames) { return CountOverFrames(frames, &eng::DrawStats::shadowPasses); }
};

TEST_F(ShadowMapTest, AStillSceneKeepsItsMapAMovedCasterDrawsItAgain) {
  EXPECT_GE(ShadowPasses(2), 1);
  EXPECT_EQ(ShadowPasses(6), 0) << "nothing moved";
  eng::SceneObject* crate = app->GetEngine().Find("Crate");
  ASSERT_NE(crate, nullptr);
  crate->transform().localPosition += eng::Vec3(0.5f, 0, 0);
  EXPECT_GE(ShadowPasses(2), 1) << "the crate moved";
  EXPECT_EQ(ShadowPasses(6), 0);
}

}  // namespace

// What the renderer leaves out, on a real level: the cameras counted are those drawn in a frame.
class LevelDrawTest : public ClientTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Start(SNIPER_CONTENT_DIR, "7")); }
  // The level's opening skipped and its task read: the play view, the player standing still.
  void SkipOpening() {
    Frames(1);
    ASSERT_TRUE(Click("Level Canvas/Skip Button"));
    Frames(1);
    ASSERT_TRUE(Click("Level Canvas/Task PopUp/Card/OK Button"));
    RunFor(1.5);
  }
  // How many times the mini-map's picture was drawn in `n` frames.
  int MapPictures(int n) { return CountOverFrames(n, &eng::DrawStats::renderTextures); }
  // The most cameras drawn in any of `n` frames.
  int MostCameras(int n) {
    int most = 0;
    for (int i = 0; i < n; ++i) {
      Frames(1);
      most = std::max(most, app->LastStats().cameras);
    }
    return most;
  }
};

// The level opens behind its black fade panel: while it is fully opaque, no world is drawn under it.
TEST_F(LevelDrawTest, NothingIsDrawnUnderTheOpaqueFade) {
  Frames(2);
  EXPECT_EQ(app->LastStats().cameras, 0);
  RunFor(2);  // the fade is over: the cut-scene's camera paints the screen
  EXPECT_GE(app->LastStats().cameras, 1);
}

// The mini-map's camera draws while the map is on screen (every other frame at 60 a second) and not
// while the pause panel hides the map.
TEST_F(LevelDrawTest, TheMiniMapCameraDrawsOnlyWhileTheMapIsShown) {
  SkipOpening();
  Key(SDL_SCANCODE_W, true);  // walking: the map follows the player
  const int playing = MostCameras(4);
  ASSERT_TRUE(Click("Level Canvas/Game Controls/Pause Button"));
  RunFor(1);
  EXPECT_EQ(MostCameras(4), playing - 1) << "the map's camera still draws under the pause panel";
  ASSERT_TRUE(Click("Level Canvas/Pause Panel/Card/Resume Button"));
  Key(SDL_SCANCODE_W, false);  // the pause let go of what was held
  Key(SDL_SCANCODE_W, true);
  RunFor(1);
  EXPECT_EQ(MostCameras(4), playing);
  Key(SDL_SCANCODE_W, false);
}

// The mini-map's picture is kept while nothing on it moves (the player standing still in the play
// view), drawn again at once when the player walks, and then at most every other frame.
TEST_F(LevelDrawTest, TheMiniMapIsKeptWhileNothingOnItMoves) {
  SkipOpening();
  EXPECT_EQ(MapPictures(12), 0) << "the player stands still";
  Key(SDL_SCANCODE_W, true);
  Frames(1);
  EXPECT_EQ(app->LastStats().renderTextures, 1) << "drawn at once when the player sets off";
  const int walking = MapPictures(12);
  EXPECT_GE(walking, 5);
  EXPECT_LE(walking, 6);
  Key(SDL_SCANCODE_W, false);
  RunFor(1);
  EXPECT_EQ(MapPictures(12), 0) << "the player stopped";
}
