/*
 * Switches, scales and hides the mini-map and checks that its images, its range factor and its
 * markers agree. The set-up starts a level and places one marker whose radar distance equals its
 * real distance, so a small change of the factor or the position decides whether it shows. A test
 * changes something through the HUD, the map or the marker, lets frames run and then reads the
 * result. Only the effect of Hide on the icon is read at once, with no frame in between.
 */
#include <vector>

#include "platform/minimap/MapController.h"
#include "platform/minimap/MapMarker.h"
#include "platform/ui/Image.h"
#include "tests/hud/HudFixture.h"

namespace {

// The mini-map of a level that is being played, with one marker 20 units from the player.
class MiniMapTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Start(4);
    map = On<eng::MapController>("MiniMap");
    eng::SceneObject* player = engine->CreateObject("Map Player");
    map->target = eng::ObjectRef(player);
    eng::SceneObject* enemy = engine->CreateObject("Enemy Marker");
    // The player object is left where it was created, so the marker's x coordinate serves as the
    // distance between them.
    enemy->transform().SetPosition({20, 0, 0});
    marker = enemy->AddComponent<eng::MapMarker>();
    marker->radarDistance = 20;
    marker->icon = eng::ObjectRef(engine->CreateObject("Icon", enemy));
  }

  // Keeps the order of the sprite list, so one comparison with a vector covers every sprite and
  // also notices a changed count.
  std::vector<float> SpriteAlphas() const {
    std::vector<float> alphas;
    for (const auto& sprite : ui->minimapSprites) alphas.push_back(sprite->color.a);
    return alphas;
  }

  eng::MapController* map = nullptr;
  eng::MapMarker* marker = nullptr;
};

TEST_F(MiniMapTest, HideAndShowSwitchTheImagesAndTheMarkers) {
  ASSERT_EQ(ui->minimapSprites.size(), 2u);
  ui->MiniMapAppear(1);
  Frames(1);
  EXPECT_EQ(SpriteAlphas(), std::vector<float>(2, 0.0f));
  EXPECT_FLOAT_EQ(ui->minimapScale, 0);
  // With a factor of 0 the marker's reach is 20 * 0 = 0, less than its distance of 20, so it must
  // vanish.
  EXPECT_FLOAT_EQ(map->rangeFactor, 0);
  EXPECT_FALSE(marker->Visible());
  EXPECT_FALSE(marker->icon->ActiveSelf());

  ui->MiniMapAppear(2);
  Frames(1);
  EXPECT_EQ(SpriteAlphas(), std::vector<float>(2, 1.0f));
  // Showing has to give back opaque white, not just the alpha that hiding took away.
  for (const auto& sprite : ui->minimapSprites) EXPECT_EQ(sprite->color, eng::Color(1, 1, 1, 1));
  EXPECT_FLOAT_EQ(ui->minimapScale, 1.05f);
  // The reach is now 20 * 1.05 = 21, which takes in the marker at 20.
  EXPECT_FLOAT_EQ(map->rangeFactor, 1.05f);
  EXPECT_TRUE(marker->Visible());
  EXPECT_TRUE(marker->icon->ActiveSelf());
}

TEST_F(MiniMapTest, OtherValuesChangeNothing) {
  // Both starting states are needed: a stray value that hid the map would go unnoticed on a map
  // that is already hidden.
  for (int shownFirst : {1, 2}) {
    ui->MiniMapAppear(shownFirst);
    Frames(1);
    const std::vector<float> alphas = SpriteAlphas();
    const float factor = map->rangeFactor;
    const bool visible = marker->Visible();
    for (int other : {0, 3, -1}) {
      ui->MiniMapAppear(other);
      Frames(1);
      EXPECT_EQ(SpriteAlphas(), alphas) << "MiniMapAppear(" << other << ") after " << shownFirst;
      EXPECT_FLOAT_EQ(map->rangeFactor, factor) << "MiniMapAppear(" << other << ") after " << shownFirst;
      // The HUD's scale is compared with the map's factor because the two carry the same number in
      // both states.
      EXPECT_FLOAT_EQ(ui->minimapScale, factor) << "MiniMapAppear(" << other << ") after " << shownFirst;
      EXPECT_EQ(marker->Visible(), visible) << "MiniMapAppear(" << other << ") after " << shownFirst;
    }
  }
}

TEST_F(MiniMapTest, MarkersShowWithinTheirScaledDistance) {
  struct Case {
    float factor;
    float x;  // the marker's distance from the player
    bool showOutOfRange;
    bool isActive;
    bool visible;
    bool enabled = true;
  };
  const std::vector<Case> cases = {
      {1, 20, false, true, true},      // exactly at its radar distance
      {1, 20.5f, false, true, false},  // just beyond
      {1.05f, 20.5f, false, true, true},
      {1, 150, true, true, true},  // kept out of range, within its maximum distance of 200
      {1, 250, true, true, false},
      {0, 0.5f, false, true, false},  // a factor of 0 hides everything away from the player
      {0, 0, false, true, true},      // ...but the player's own spot
      {1, 5, false, false, false},    // a hidden marker stays hidden
      {1, 5, false, true, false, false},  // so does a switched-off one
  };
  for (const Case& c : cases) {
    // One marker serves every row, so each row sets all five inputs again and nothing carries over
    // from the row before.
    map->rangeFactor = c.factor;
    marker->Object().transform().SetPosition({c.x, 0, 0});
    marker->showOutOfRange = c.showOutOfRange;
    marker->isActive = c.isActive;
    marker->SetEnabled(c.enabled);
    Frames(1);
    EXPECT_EQ(marker->Visible(), c.visible) << "factor " << c.factor << ", distance " << c.x;
    EXPECT_EQ(marker->icon->ActiveSelf(), c.visible) << "factor " << c.factor << ", distance " << c.x;
  }
}

TEST_F(MiniMapTest, HideTakesAMarkerOffTheMapForGood) {
  marker->Hide();
  EXPECT_FALSE(marker->icon->ActiveSelf());
  // This call raises the reach to 21 with the marker at 20, so distance no longer explains its
  // absence; only the earlier Hide does.
  ui->MiniMapAppear(2);
  Frames(2);
  EXPECT_FALSE(marker->Visible());
}

}  // namespace
