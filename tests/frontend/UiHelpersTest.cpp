/*
 * Tests the small menu helpers on fixture scenes: elements that open in turn, popups behind a
 * fade, animations that play by themselves, the background picture and its fit to the screen, and
 * the loading bar. Each test starts with scene 0 loaded and one frame run, finds objects by path
 * and calls their components directly. The clock matters in many cases: RunFor also moves on while
 * the game is paused, whereas RunGame counts game time and needs a time scale above zero.
 */
#include "frontend/BG_Changer.h"
#include "frontend/ElementsAnimation.h"
#include "frontend/LoadingBarManager.h"
#include "frontend/PlayUIAnim.h"
#include "frontend/PopupsManager.h"
#include "frontend/SpriteScaler.h"
#include "platform/engine/FrameTime.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpenCloseAnimation.h"
#include "platform/ui/SpriteRenderer.h"
#include "tests/frontend/MenuFixture.h"

namespace {

class UiHelpersTest : public FrontendFixtureTest {
 protected:
  void SetUp() override {
    FrontendFixtureTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can take the scene as
    // loaded.
    ASSERT_TRUE(engine->Scenes().LoadNow(0));
    Frames(1);
  }
  bool IsOpen(std::string_view path) const { return On<eng::OpenCloseAnimation>(path)->IsOpen(); }
  ElementsAnimation& Elements(std::string_view path) const { return *On<ElementsAnimation>(path); }
};

TEST_F(UiHelpersTest, ElementsOpenOneAfterAnotherOnRealTimeEvenWhilePaused) {
  eng::Time::SetTimeScale(0);
  Elements("Canvas/Panel").EnableAnimation();
  struct Step {
    double after;  // seconds of real time since the start
    bool a, b, c;
  };
  double now = 0;
  // The steps bracket each opening: A opens between 0.45 and 0.55 s, B between 0.7 and 0.8 s, C
  // between 1.7 and 1.8 s.
  for (const Step s : {Step{0.45, false, false, false}, Step{0.55, true, false, false}, Step{0.7, true, false, false},
                       Step{0.8, true, true, false}, Step{1.7, true, true, false}, Step{1.8, true, true, true}}) {
    // `after` counts from the start, so only the difference is run: 0.1 s for the step from 0.45
    // to 0.55.
    RunFor(s.after - now);
    now = s.after;
    SCOPED_TRACE(s.after);
    EXPECT_EQ(IsOpen("Canvas/Panel/A"), s.a);
    EXPECT_EQ(IsOpen("Canvas/Panel/B"), s.b);
    EXPECT_EQ(IsOpen("Canvas/Panel/C"), s.c);
  }
}

TEST_F(UiHelpersTest, ResetClosesWhatTheAnimationOpenedAndTwoRunsOverlap) {
  ElementsAnimation& panel = Elements("Canvas/Panel");
  panel.EnableAnimation();
  // C opens within 1.8 s, so the run has finished before it is reset.
  RunFor(2);
  panel.ResetAnimation();
  EXPECT_FALSE(IsOpen("Canvas/Panel/A"));
  EXPECT_FALSE(IsOpen("Canvas/Panel/C"));
  // Two runs started together toggle each element twice: open, then closed again.
  panel.EnableAnimation();
  panel.EnableAnimation();
  RunFor(2);
  EXPECT_FALSE(IsOpen("Canvas/Panel/A"));
  EXPECT_FALSE(IsOpen("Canvas/Panel/C"));
}

TEST_F(UiHelpersTest, NoElementsEndsAtOnceAndMissingEntriesAreReported) {
  Elements("Canvas/Empty").EnableAnimation();
  Elements("Canvas/Empty").EnableElements();
  // Checked before "Canvas/Short" is used, because that one does log errors.
  EXPECT_TRUE(eng::Log::Captured().empty());

  Elements("Canvas/Short").EnableAnimation();
  RunFor(0.2);
  EXPECT_TRUE(IsOpen("Canvas/Short/X"));
  EXPECT_FALSE(IsOpen("Canvas/Short/Y"));
  EXPECT_EQ(Lines("ElementsAnimation on \"Canvas/Short\": element 1 has no entry in animationDelays (it has 1); the "
                  "elements from there on are skipped"),
            1);
  // A missing delay ends the run for all later elements, while a missing tween skips just its own
  // element; hence the two different messages.
  Elements("Canvas/Short").EnableElements();
  EXPECT_TRUE(Shown("Canvas/Short/TX"));
  EXPECT_EQ(Lines("ElementsAnimation on \"Canvas/Short\": element 1 has no entry in tweens (it has 1); skipped"), 1);
}

TEST_F(UiHelpersTest, EnableElementsShowsOneTweenObjectPerElement) {
  Elements("Canvas/Panel").EnableElements();
  EXPECT_TRUE(Shown("Canvas/Panel/TA"));
  EXPECT_TRUE(Shown("Canvas/Panel/TC"));
  // The panel has three elements, so a fourth tween object has no element to go with and stays
  // hidden.
  EXPECT_FALSE(Shown("Canvas/Panel/TD"));
}

TEST_F(UiHelpersTest, PopupsOpenAndCloseBehindTheFadeOnGameTime) {
  struct Case {
    const char* manager;
    const char* popup;
    bool open;
    double inPlace;  // seconds of game time until the popup is shown or hidden
  };
  // The order matters, since all cases share one scene and each closing case needs the popup that
  // the case before it opened. Closing behind the fade takes 1.5 s, the other three changes 1 s.
  for (const Case c : {Case{"Canvas/Popups", "Canvas/Popup", true, 1}, Case{"Canvas/Popups", "Canvas/Popup", false, 1.5},
                       Case{"Canvas/Plain Popups", "Canvas/Simple Popup", true, 1},
                       Case{"Canvas/Plain Popups", "Canvas/Simple Popup", false, 1}}) {
    SCOPED_TRACE(std::string(c.manager) + (c.open ? " opens " : " closes ") + c.popup);
    PopupsManager& popups = *On<PopupsManager>(c.manager);
    eng::SceneObject* popup = engine->FindIncludingInactive(c.popup);
    // A manager may have no fade; the popup is then still held back for its time, and only the
    // checks on the fade fall away.
    const bool withFade = popups.fade.Get() != nullptr;
    if (c.open) popups.EnablePopupWithAnimateChild(popup);
    else popups.DisablePopupWithAnimateChild(popup);
    if (withFade) {
      EXPECT_TRUE(IsOpen("Canvas/Fade"));
    }
    // A pause holds the popup back.
    eng::Time::SetTimeScale(0);
    RunFor(2);
    EXPECT_EQ(popup->ActiveSelf(), !c.open);
    eng::Time::SetTimeScale(1);
    // The pause used up no game time, so all of inPlace still lies ahead. With 1.5 the popup must
    // be unchanged at 1.45 s and switched at 1.55 s.
    RunGame(c.inPlace - 0.05);
    EXPECT_EQ(popup->ActiveSelf(), !c.open);
    RunGame(0.1);
    EXPECT_EQ(popup->ActiveSelf(), c.open);
    if (withFade) {
      EXPECT_FALSE(IsOpen("Canvas/Fade"));
    }
    // The popup's parts open a little after the popup itself, so they get time to do so before the
    // next case closes it.
    RunFor(1);
  }
  // The popup's own parts followed it open and were closed before it went.
  EXPECT_FALSE(IsOpen("Canvas/Popup/Part"));
}

TEST_F(UiHelpersTest, AnOpenedPopupsPartsFollowByTheirDelays) {
  On<PopupsManager>("Canvas/Popups")->EnablePopupWithAnimateChild(engine->FindIncludingInactive("Canvas/Popup"));
  RunGame(1.1);
  EXPECT_FALSE(IsOpen("Canvas/Popup/Part"));
  // The popup is in place after 1 s and its part follows later, between 1.1 and 1.3 s.
  RunFor(0.2);
  EXPECT_TRUE(IsOpen("Canvas/Popup/Part"));
}

TEST_F(UiHelpersTest, PlayUIAnimPlaysByItselfAfterItsDelayOfGameTime) {
  EXPECT_FALSE(IsOpen("Canvas/Auto"));
  eng::Time::SetTimeScale(0);
  // The delay ends between 1.9 and 2.05 s, so three seconds would be enough to start the animation
  // if it counted real time.
  RunFor(3);
  EXPECT_FALSE(IsOpen("Canvas/Auto"));
  eng::Time::SetTimeScale(1);
  RunGame(1.9);
  EXPECT_FALSE(IsOpen("Canvas/Auto"));
  RunGame(0.15);
  EXPECT_TRUE(IsOpen("Canvas/Auto"));
  // Not automatic: only when asked, and each time it is asked.
  EXPECT_FALSE(IsOpen("Canvas/Manual"));
  On<PlayUIAnim>("Canvas/Manual")->PlayAnim();
  EXPECT_TRUE(IsOpen("Canvas/Manual"));
  // A second call toggles the animation back, so it ends closed rather than playing open again.
  On<PlayUIAnim>("Canvas/Manual")->PlayAnim();
  EXPECT_FALSE(IsOpen("Canvas/Manual"));
}

TEST_F(UiHelpersTest, TheBackgroundChangerIsTheLastOneCreatedAndSwapsPictures) {
  ASSERT_EQ(BG_Changer::instance.Get(), On<BG_Changer>("Background Changer"));
  BG_Changer::instance->ChangeToNormalBG();
  EXPECT_EQ(On<eng::SpriteRenderer>("Backdrop")->sprite.name, "plain");
  BG_Changer::instance->ChangeToMainMenuBG();
  EXPECT_EQ(On<eng::SpriteRenderer>("Backdrop")->sprite.name, "menu");
  eng::SceneObject* second = engine->CreateObject("Second Changer");
  BG_Changer* later = second->AddComponent<BG_Changer>();
  // The newer component takes over the static instance although the first one still exists.
  EXPECT_EQ(BG_Changer::instance.Get(), later);
}

TEST_F(UiHelpersTest, TheBackgroundStretchesOverTheCameraViewWithAMargin) {
  struct Case {
    int width, height;
    float size;  // orthographic size
    eng::Vec3 scale;
  };
  SpriteScaler& scaler = *On<SpriteScaler>("Backdrop");
  eng::Camera& camera = *engine->Find("Main Camera")->GetComponent<eng::Camera>();
  // The expected scale is the view size times 1.1, divided by a sprite size of 10 by 5 units. At
  // size 5 the view is 10 units high, so y is 10 * 1.1 / 5 = 2.2. For 1080x1920 at size 10 it is
  // 20 high and 11.25 wide, which gives 4.4 and 1.2375.
  for (const Case c : {Case{1920, 1080, 5, {1.1f * 16 / 9, 2.2f, 1}}, Case{1024, 768, 5, {1.1f * 4 / 3, 2.2f, 1}},
                       Case{1080, 1920, 10, {1.1f * 20 * 9 / 16 / 10, 4.4f, 1}}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    eng::Application::SetScreenSize(c.width, c.height);
    camera.orthographicSize = c.size;
    scaler.ResizeSpriteToScreen();
    const eng::Vec3 s = engine->Find("Backdrop")->transform().localScale;
    EXPECT_NEAR(s.x, c.scale.x, 1e-5);
    EXPECT_NEAR(s.y, c.scale.y, 1e-5);
    EXPECT_FLOAT_EQ(s.z, 1);
  }
  // Without a sprite renderer the object keeps its scale.
  On<SpriteScaler>("Bare")->ResizeSpriteToScreen();
  EXPECT_EQ(engine->Find("Bare")->transform().localScale, eng::Vec3(3, 3, 1));
}

TEST_F(UiHelpersTest, TheRKeyRefitsTheBackgroundAfterTheScreenChanged) {
  eng::Application::SetScreenSize(1920, 1080);
  eng::SceneObject* backdrop = engine->Find("Backdrop");
  backdrop->SetActive(false);
  backdrop->SetActive(true);
  const float wide = engine->Find("Backdrop")->transform().localScale.x;
  eng::Application::SetScreenSize(1024, 768);
  Frames(2);
  // A new screen size alone must not refit the background, even over two frames; the width changes
  // only in the frame that sees the key.
  EXPECT_FLOAT_EQ(engine->Find("Backdrop")->transform().localScale.x, wide);
  eng::Input::FeedButton("R", true);
  Frames(1);
  EXPECT_NEAR(engine->Find("Backdrop")->transform().localScale.x, 1.1f * 4 / 3, 1e-5);
  EXPECT_TRUE(eng::Log::Captured().empty());
}

// The helpers look their component up by path on every call, also while the panel is hidden, so no
// pointer is kept across a scene change.
class LoadingBarTest : public UiHelpersTest {
 protected:
  eng::Image& Bar() const { return *On<eng::Image>("Canvas/Loading Panel/Bar"); }
  LoadingBarManager& Loading() const { return *On<LoadingBarManager>("Canvas/Loading Panel"); }
};

TEST_F(LoadingBarTest, EveryShowingStartsEmptyAndTheFakeLoadFillsWithinASecond) {
  // The second visit finds the bar as the first one left it, which is full, so the zero after
  // showing proves the reset.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    engine->FindIncludingInactive("Canvas/Loading Panel")->SetActive(true);
    EXPECT_FLOAT_EQ(Bar().FillAmount(), 0);
    Loading().StartFakeLoad();
    Frames(1);
    EXPECT_FLOAT_EQ(Bar().FillAmount(), 0);
    RunFor(0.5);
    EXPECT_NEAR(Bar().FillAmount(), 0.5, 0.02);
    RunFor(0.55);
    EXPECT_FLOAT_EQ(Bar().FillAmount(), 1);
    engine->FindIncludingInactive("Canvas/Loading Panel")->SetActive(false);
  }
}

TEST_F(LoadingBarTest, ABackgroundLoadShowsAtMostNineTenthsUntilItMayActivate) {
  engine->FindIncludingInactive("Canvas/Loading Panel")->SetActive(true);
  Loading().AsyncLoadScene(1);
  float highest = 0;
  for (int i = 0; i < 50; ++i) {
    Frames(1);
    // Keeps the peak rather than the last value, so a single frame above 0.9 is enough to fail the
    // check below.
    highest = std::max(highest, Bar().FillAmount());
    // Ends the test at once if the scene changes early, because Bar() would then look for a panel
    // that has gone with its scene.
    ASSERT_EQ(engine->Scenes().CurrentName(), "Panels");
  }
  EXPECT_FLOAT_EQ(highest, 0.9f);
  EXPECT_GE(eng::Log::Count("Stuck in Loop"), 3);
  RunGame(1.1);
  EXPECT_EQ(engine->Scenes().CurrentName(), "Next");
}

TEST_F(LoadingBarTest, ActivateSceneLetsAHeldLoadGoAfterASecond) {
  engine->FindIncludingInactive("Canvas/Loading Panel")->SetActive(true);
  std::shared_ptr<eng::AsyncLoad> load = engine->Scenes().LoadAsync(1);
  // Holds the load back, so that the scene can change only when ActivateScene lets it go.
  load->allowSceneActivation = false;
  Loading().StartSequence(Loading().ActivateScene(load));
  // The first step of a sequence runs inside StartSequence, so the line is there before any frame.
  EXPECT_EQ(Lines("Check If called to many times", eng::LogLevel::Info), 1);
  // The checks at 0.9 and 1.1 s bracket the one second for which the load is held.
  RunGame(0.9);
  EXPECT_EQ(engine->Scenes().CurrentName(), "Panels");
  RunGame(0.2);
  EXPECT_EQ(engine->Scenes().CurrentName(), "Next");
}

}  // namespace
