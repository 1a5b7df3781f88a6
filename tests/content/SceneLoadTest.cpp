// The game's own scenes, loaded from content/ as the game loads them: every build index loads and runs
// without a logged error, holds the objects the mission controller and the level interface look up by
// name, and lays its controls out on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/InputControl.h"
#include "hud/UIManager.h"
#include "mission/GameManager.h"
#include "mission/TriggerScript.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/minimap/MapController.h"
#include "platform/shooter/PlayerBody.h"
#include "platform/shooter/Walker.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponRack.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace {

// The levels take build indices 1 to 10. The menu holds index 0, so the build list is one longer
// than this.
constexpr int kLevelCount = 10;
// At the step of 1/60 second that LoadAndRun passes, this is half a second of play.
constexpr int kFramesToRun = 30;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 576;

// The level interface writes this line at error level whenever a level starts: it is the banner being
// taken down, not a fault.
constexpr const char* kBannerHide = "banner hide";

// Gives each test its own engine and an empty progress store. The log capture, the screen size and
// the current store belong to the whole process rather than to the engine, so SetUp puts them back
// before every test. Otherwise one level's log lines would count against the next.
class SceneLoadTest : public ::testing::Test {
 protected:
  // The screen size and the store are in place before the engine is built, so whatever a scene
  // reads while it loads comes from this test and not from the one before.
  void SetUp() override {
    eng::Log::SetConsole(false);
    eng::Log::ClearCapture();
    eng::Application::Reset();
    eng::Application::SetScreenSize(kScreenWidth, kScreenHeight);
    eng::ProgressStore::SetCurrent(&store);
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{});
  }
  // The engine goes first, while the store it may still write to is current. The global pointer is
  // then cleared before the store member itself is destroyed.
  void TearDown() override {
    engine.reset();
    eng::ProgressStore::SetCurrent(nullptr);
  }

  // Loads the scene and runs a few frames, so every component has started and updated.
  void LoadAndRun(int index) {
    // A failed assertion in a helper leaves only the helper: the frames are skipped, but the
    // calling test carries on with its own checks.
    ASSERT_TRUE(engine->Scenes().LoadNow(index)) << Problems();
    for (int i = 0; i < kFramesToRun; ++i) engine->Frame(1.0 / 60);
  }

  // Every warning and error logged so far, but the banner line.
  static std::string Problems() {
    std::string found;
    for (const eng::LogLine& line : eng::Log::Captured()) {
      // Info lines are normal chatter. The banner line is matched by its whole text, so a longer
      // message that merely contains it still counts as a problem.
      if (line.level == eng::LogLevel::Info || line.text == kBannerHide) continue;
      found += "\n  " + line.text;
    }
    return found;
  }

  // Looks through inactive objects too, since panels may be closed when a level starts. The result
  // is null when nothing has that path.
  eng::SceneObject* Named(const std::string& path) const { return engine->FindIncludingInactive(path); }

  // Declared before the engine so that it is also destroyed after it, members being destroyed in
  // reverse order.
  eng::ProgressStore store;
  std::unique_ptr<eng::Engine> engine;
};

// The parameter is the build index of the level, which is also its number.
class LevelSceneTest : public SceneLoadTest, public ::testing::WithParamInterface<int> {};

TEST_F(SceneLoadTest, TheBuildListStartsWithTheMenuAndHoldsTheTenLevelsInOrder) {
  ASSERT_EQ(engine->Scenes().SceneCount(), kLevelCount + 1);
  EXPECT_EQ(engine->Scenes().NameAt(0), "MainMenu");
  // Numbers below ten are padded to two digits: index 3 must be "Level03" and index 10 "Level10".
  for (int level = 1; level <= kLevelCount; ++level)
    EXPECT_EQ(engine->Scenes().NameAt(level), (level < 10 ? "Level0" : "Level") + std::to_string(level));
}

TEST_F(SceneLoadTest, TheMenuLoadsAndRunsWithoutProblems) {
  LoadAndRun(0);
  EXPECT_EQ(engine->Scenes().CurrentName(), "MainMenu");
  EXPECT_EQ(Problems(), "");
}

TEST_P(LevelSceneTest, LoadsAndRunsWithoutProblems) {
  const int level = GetParam();
  LoadAndRun(level);
  EXPECT_EQ(engine->Scenes().CurrentIndex(), level);
  EXPECT_EQ(Problems(), "");
  // Problems() leaves the banner line out, so it is counted here. Exactly one shows that the level
  // started, and that it started once.
  int bannerLines = 0;
  for (const eng::LogLine& line : eng::Log::Captured()) bannerLines += line.text == kBannerHide;
  EXPECT_EQ(bannerLines, 1);
}

TEST_P(LevelSceneTest, HoldsTheObjectsTheRulesLookUpByName) {
  const int level = GetParam();
  LoadAndRun(level);

  eng::SceneObject* manager = Named("GameManager");
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->GetComponent<GameManager>(), nullptr);
  // The scene carries its own number as data, which has to agree with its place in the build list.
  EXPECT_EQ(manager->GetComponent<GameManager>()->Sceneindex, level);

  eng::SceneObject* ui = Named("UI Controller");
  ASSERT_NE(ui, nullptr);
  EXPECT_NE(ui->GetComponent<UIManager>(), nullptr);

  eng::SceneObject* player = Named("FPS Player");
  ASSERT_NE(player, nullptr);
  EXPECT_NE(player->GetComponent<eng::PlayerBody>(), nullptr);
  EXPECT_NE(player->GetComponent<InputControl>(), nullptr);
  EXPECT_NE(player->GetComponent<eng::Walker>(), nullptr);
  EXPECT_TRUE(player->CompareTag("Player"));

  eng::SceneObject* rack = Named("FPS Weapons");
  ASSERT_NE(rack, nullptr);
  EXPECT_NE(rack->GetComponent<eng::WeaponRack>(), nullptr);
  for (const char* weapon : {"Pistol", "Sniper", "Sniper (1)"}) {
    // The search starts at the rack, so a weapon of the same name elsewhere in the scene does not
    // satisfy it.
    eng::Transform* slot = rack->transform().Find(weapon);
    ASSERT_NE(slot, nullptr) << weapon;
    EXPECT_NE(slot->Object().GetComponent<eng::Weapon>(), nullptr) << weapon;
  }

  eng::SceneObject* map = Named("MiniMap");
  ASSERT_NE(map, nullptr);
  EXPECT_NE(map->GetComponent<eng::MapController>(), nullptr);

  // Only levels 3 and 6 have this zone. In the others it must be missing altogether, because the
  // lookup would find an inactive one as well.
  eng::SceneObject* zone = Named("SniperDiedConfirmed");
  if (level == 3 || level == 6) {
    ASSERT_NE(zone, nullptr);
    EXPECT_NE(zone->GetComponent<TriggerScript>(), nullptr);
  } else {
    EXPECT_EQ(zone, nullptr);
  }
}

TEST_P(LevelSceneTest, EveryWidgetOfTheLevelCanvasLiesOnTheScreen) {
  LoadAndRun(GetParam());
  eng::SceneObject* canvas = Named("Level Canvas");
  ASSERT_NE(canvas, nullptr);
  for (const auto& object : engine->Objects()) {
    const auto* widget = object->GetComponent<eng::RectTransform>();
    // Comparing canvas pointers keeps only the widgets laid out by the level canvas. Objects
    // without a rectangle and widgets of other canvases are passed over.
    if (!widget || widget->GetCanvas() != canvas->GetComponent<eng::Canvas>()) continue;
    // Layout only: the scale and slide of open/close animations are left out.
    const eng::UiRect r = widget->ScreenRect();
    // Half a pixel is allowed for rounding: a right edge at 1024.5 passes, one at 1025 fails.
    EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= kScreenWidth + 0.5f &&
                r.max.y <= kScreenHeight + 0.5f)
        << object->Path() << " spans (" << r.min.x << ", " << r.min.y << ") to (" << r.max.x << ", " << r.max.y
        << ")";
  }
}

TEST_P(LevelSceneTest, TheOnScreenControlsAndTheMiniMapDoNotCoverEachOther) {
  LoadAndRun(GetParam());
  eng::SceneObject* controls = Named("Level Canvas/Game Controls");
  ASSERT_NE(controls, nullptr);
  // The three mission buttons share one place: no level shows two of them at once.
  const std::vector<std::string> sharing = {"Bomb Button", "Detonate Button", "Defuse Button"};
  auto shares = [&](const std::string& name) { return std::find(sharing.begin(), sharing.end(), name) != sharing.end(); };
  std::vector<eng::SceneObject*> widgets;
  for (eng::Transform* child : controls->transform().Children()) {
    eng::SceneObject& control = child->Object();
    // Only direct children that carry a button or a slider count as controls. The look pad is left
    // out by name, so controls may lie on top of it.
    const bool touched = control.GetComponent<eng::Button>() || control.GetComponent<eng::Slider>();
    if (touched && control.Name() != "Look Pad") widgets.push_back(&control);
  }
  // Without this floor a renamed or emptied group would leave no pairs to compare and the test
  // would pass. The mini map is added afterwards so that it does not count towards the twelve.
  ASSERT_GE(widgets.size(), 12u);
  widgets.push_back(Named("Level Canvas/Mini Map"));
  ASSERT_NE(widgets.back(), nullptr);
  for (size_t i = 0; i < widgets.size(); ++i)
    for (size_t j = i + 1; j < widgets.size(); ++j) {
      // The pair is skipped only when both are mission buttons; each of them is still checked
      // against every other control.
      if (shares(widgets[i]->Name()) && shares(widgets[j]->Name())) continue;
      const eng::UiRect a = widgets[i]->GetComponent<eng::RectTransform>()->ScreenRect();
      const eng::UiRect b = widgets[j]->GetComponent<eng::RectTransform>()->ScreenRect();
      // The comparisons are strict, so rectangles that merely share an edge do not overlap: one
      // ending at x = 100 and one starting at 100 are fine.
      const bool overlap = a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
      EXPECT_FALSE(overlap) << widgets[i]->Name() << " and " << widgets[j]->Name();
    }
}

// The end of Range is exclusive, hence the + 1 to reach level 10. The names have no padding, so
// the third case is reported as Level3.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSceneTest, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
