// The banner and the large rectangle have places of their own in every layout they show over: at every
// supported window shape, no button or text of the menu, level selection, weapon shop, consent dialog,
// pause card or end panels lies under them or off the screen.
#include <algorithm>
#include <cstdio>

#include "ads/AdTestOverlay.h"
#include "app/client/AdOverlayView.h"
#include "platform/engine/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/frontend/MenuFixture.h"

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: a button whose
// top is at 506 passes under a banner whose bottom is at 506.
bool Overlap(const eng::UiRect& a, const eng::UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Describe(const eng::UiRect& r) {
  // Whole pixels only, so an overlap of a fraction of a pixel can read in the message as two
  // touching edges.
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f,%.0f)-(%.0f,%.0f)", r.min.x, r.min.y, r.max.x, r.max.y);
  return text;
}

// Runs each test once per window size. The tests drive the scene through Click, Call and Run, and
// stop at each screen to let ExpectClear compare the live layout with the banners that are up.
class AdSlotTest : public MenuTest, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    screen = eng::Vec2(GetParam());
    eng::Application::SetScreenSize(GetParam().x, GetParam().y);
  }

  void Run(double seconds) {
    // Frame times add up with rounding errors; the 1e-9 keeps a sum that lands a hair short of the
    // end from costing an extra frame.
    const double end = engine->time().realTime + seconds - 1e-9;
    while (engine->time().realTime < end) engine->Frame(1.0 / 60);
  }
  void Click(const char* path) {
    eng::SceneObject* o = engine->Find(path);
    eng::Button* button = o ? o->GetComponent<eng::Button>() : nullptr;
    // A failed ASSERT returns from this helper only. The test itself goes on, so a wrong path also
    // brings failures in the ExpectClear calls that follow.
    ASSERT_NE(button, nullptr) << path;
    button->Click();
  }
  void Call(const char* object, const char* type, const char* operation) {
    eng::SceneObject* o = engine->Find(object);
    eng::Component* c = o ? o->GetComponent(type) : nullptr;
    // The operation is found by its registered name and invoked with an empty argument list, which
    // lets a test reach game code without including its header.
    const eng::OperationInfo* op = c ? c->Type().Operation(operation) : nullptr;
    ASSERT_NE(op, nullptr) << object << " has no " << type << "." << operation;
    op->invoke(*c, {});
  }

  // Every visible button and text is on the screen and off the banners; `expected` banners are up.
  void ExpectClear(const char* screenName, size_t expected) {
    SCOPED_TRACE(screenName);
    const AdTestOverlay* ads = engine->FindComponent<AdTestOverlay>();
    ASSERT_NE(ads, nullptr);
    std::vector<eng::UiRect> banners;
    for (const AdTestOverlay::BannerView& b : ads->Banners())
      banners.push_back(client::AdOverlayView::BannerRect(b.size, b.anchor, screen));
    // Stops here on a wrong count, because with no banners up the overlap and slot checks below
    // would pass without testing anything.
    ASSERT_EQ(banners.size(), expected);
    std::vector<eng::UiRect> slots;
    int checked = 0;
    for (const auto& object : engine->Objects()) {
      if (!object->ActiveInHierarchy()) continue;
      const auto* rect = object->GetComponent<eng::RectTransform>();
      // Slots are gathered in the same pass as the widgets, and only active ones count, so a slot
      // on a hidden panel cannot vouch for a banner.
      if (rect && (object->Name() == "Banner Slot" || object->Name() == "Large Banner Slot"))
        slots.push_back(rect->ScreenRect());
      const auto* text = object->GetComponent<eng::Text>();
      const bool control = object->GetComponent<eng::Button>() != nullptr;
      // A button counts even without a label, a text only when it has characters, and anything
      // fainter than 5% alpha is taken as invisible.
      if (!rect || !(control || (text && !text->text.empty())) || rect->Alpha() < 0.05f) continue;
      const eng::UiRect r = rect->ScreenRect();
      const std::string name = object->Path() + " " + Describe(r);
      ++checked;
      // Half a pixel of slack allows for rounding in the layout: a left edge at -0.3 passes, one
      // at -0.6 fails.
      EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= screen.x + 0.5f && r.max.y <= screen.y + 0.5f)
          << name << " is cut off by the screen's edge";
      for (const eng::UiRect& banner : banners)
        EXPECT_FALSE(Overlap(r, banner)) << name << " lies under the banner " << Describe(banner);
    }
    // Guards against an empty pass: a screen that failed to open would have nothing to overlap, so
    // at least four widgets must have been checked.
    EXPECT_GT(checked, 3);
    // Each banner sits in a slot the layout keeps for it.
    for (const eng::UiRect& banner : banners) {
      // The whole banner must fit one slot, with a pixel of slack on each side; two slots that
      // cover it only together do not count.
      const bool inSlot = std::any_of(slots.begin(), slots.end(), [&](const eng::UiRect& slot) {
        return banner.min.x >= slot.min.x - 1 && banner.min.y >= slot.min.y - 1 && banner.max.x <= slot.max.x + 1 &&
               banner.max.y <= slot.max.y + 1;
      });
      EXPECT_TRUE(inSlot) << "the banner " << Describe(banner) << " is in none of the layout's " << slots.size()
                          << " banner slots";
    }
  }

  // Level 2 entered from the menu, as a player does: the ad plugin comes from the menu scene.
  void StartLevel() {
    StartMenu();
    Run(5);
    ASSERT_TRUE(engine->Scenes().LoadNow(2));
    Run(1);
  }

  eng::Vec2 screen;
};

TEST_P(AdSlotTest, MenuScreensKeepTheBannerSlotFree) {
  StartMenu();
  Run(3);  // the consent dialog is up, with the menu banner
  ExpectClear("consent dialog", 1);
  Click("Menu Canvas/Menu/Consent Popup/Dialog/Window/Yes Button");
  Run(1);
  // A full-screen ad may be up once the dialog is answered. It is closed before the menu is
  // measured and the next panel opened.
  if (AdTestOverlay* ads = engine->FindComponent<AdTestOverlay>(); ads && ads->FullScreen()) ads->CloseAd();
  Run(2);
  ExpectClear("main menu", 1);
  Click("Menu Canvas/Menu/Main Menu Panel/Play Button");
  Run(3);
  ExpectClear("level selection", 1);
  Click("Menu Canvas/Menu/Level Selection Panel/Tiles/Level 1");
  Run(3);
  ExpectClear("weapon shop", 1);
}

TEST_P(AdSlotTest, PlayPauseAndFailKeepTheLargeRectangleSlotFree) {
  StartLevel();
  Click("Level Canvas/Skip Button");
  Run(0.2);
  Click("Level Canvas/Task PopUp/Card/OK Button");
  Run(1);
  // With no banner expected in play, only the screen-edge check has any effect here.
  ExpectClear("play", 0);
  Click("Level Canvas/Game Controls/Pause Button");
  Run(3);
  ExpectClear("pause card", 1);
  Click("Level Canvas/Pause Panel/Card/Resume Button");
  Run(0.5);
  // Failing through the operation spares the test from playing the level to a loss; the pause card
  // is closed first so that the two panels are not measured together.
  Call("UI Controller", "UIManager", "LevelFail");
  Run(3);
  ExpectClear("level failed", 1);
}

TEST_P(AdSlotTest, LevelCompletePanelKeepsTheLargeRectangleSlotFree) {
  StartLevel();
  Click("Level Canvas/Skip Button");
  Run(0.2);
  Click("Level Canvas/Task PopUp/Card/OK Button");
  Run(1);
  Call("GameManager", "GameManager", "LevelCompleted");
  Run(9);
  ExpectClear("level complete", 1);
}

// The shapes run from 4:3 through 16:9 to an ultra-wide window, plus a portrait one, where width
// is the scarce side.
INSTANTIATE_TEST_SUITE_P(Windows, AdSlotTest,
                         ::testing::Values(glm::ivec2{1024, 576}, glm::ivec2{800, 600}, glm::ivec2{1920, 1080},
                                           glm::ivec2{2560, 1080}, glm::ivec2{720, 1280}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, hence "1024x576" with a plain x.
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
