/*
 * Drives the consent popup in a loaded ads scene and checks three things: what each answer writes
 * to `store`, whether the dialog returns at the next launch, and when an answer reaches the ad
 * facade. Most tests bring the popup up, press a button and then restart on the same store, so
 * only stored keys carry over. A restart replaces the engine, which ends the life of every
 * component pointer taken before it.
 */
#include "ads/ConsentScript.h"
#include "tests/ads/AdsFixture.h"

class ConsentTest : public AdsTest {
 protected:
  // Runs the scene and brings the consent popup up, as the menu does.
  void Open() {
    Load();
    engine->FindIncludingInactive("Consent Popup")->SetActive(true);
    Frames(1);
    consent = engine->FindComponent<ConsentScript>();
    ASSERT_NE(consent, nullptr) << "the consent popup is up";
  }
  bool DialogShown() const { return engine->FindIncludingInactive("Consent Popup/Dialog")->ActiveSelf(); }
  // A new launch: a new engine on the same store.
  void Restart() {
    // The old engine is gone before the new one is built, and the capture is cleared in between,
    // so later line counts cover the new launch only. `consent` points into the destroyed engine
    // until Open() looks it up again.
    engine.reset();
    eng::Log::ClearCapture();
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{std::string(SNIPER_TEST_DIR) + "/ads/content"});
    Open();
  }
  ConsentScript* consent = nullptr;
};

TEST_F(ConsentTest, FirstStartShowsTheDialog) {
  Open();
  EXPECT_TRUE(DialogShown());
  EXPECT_TRUE(ConsentScript::showConsent());
  EXPECT_FALSE(ConsentScript::getuserconsent());
  EXPECT_EQ(Lines("Initailizing start called..."), 1);
  EXPECT_EQ(eng::Log::Count("Consent Given as"), 0);
}

TEST_F(ConsentTest, AnswersStoreTheirValueHideTheDialogAndUnfreezeTheGame) {
  struct Case {
    const char* name;
    void (*press)(ConsentScript&);
    int showConsent;
    int setConsent;
    const char* line;
    // True only for Decline: it stores showConsent 0, which leaves the question open, while Yes
    // and No store 1.
    bool dialogNextLaunch;
  };
  const Case cases[] = {
      {"Yes", [](ConsentScript& s) { s.Yes(); }, 1, 1, "Consent: Yes pressed Consent Given 1", false},
      {"No", [](ConsentScript& s) { s.No(); }, 1, 0, "Consent: No pressed Consent Given 0", false},
      {"Decline", [](ConsentScript& s) { s.Decline(); }, 0, 0, "Consent: Decline pressed Consent Given 0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    // Freezing time first means the scale of 1 read below can only come from the answer.
    eng::Time::SetTimeScale(0);
    c.press(*consent);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(store.GetInt("showConsent"), c.showConsent);
    EXPECT_EQ(store.GetInt("setConsent"), c.setConsent);
    EXPECT_EQ(Lines(c.line), 1);
    EXPECT_EQ(eng::Time::TimeScale(), 1);
    Restart();
    EXPECT_EQ(DialogShown(), c.dialogNextLaunch);
    // The "Consent Given as" line is expected only when the launch skips the dialog because an
    // answer is already stored.
    if (!c.dialogNextLaunch) {
      EXPECT_EQ(Lines(c.setConsent == 1 ? "Consent Given as True" : "Consent Given as False"), 1);
    }
    // The fixture is rebuilt by hand so that one case does not see the state of the one before.
    // The last round leaves it set up for the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(ConsentTest, PrivacyPolicyMarksTheQuestionDealtWithAndLeavesConsentFalse) {
  Open();
  consent->openPrivacyPolicy();
  EXPECT_EQ(eng::Application::LastOpenedURL(), "https://example.com/sniper/privacy-policy");
  EXPECT_TRUE(DialogShown()) << "the dialog stays up while the policy is read";
  Restart();
  EXPECT_FALSE(DialogShown());
  EXPECT_FALSE(ConsentScript::getuserconsent());
  EXPECT_EQ(Lines("Consent Given as False"), 1);
}

TEST_F(ConsentTest, ASceneAddressOverridesTheSetting) {
  // Open() would activate the popup at once, so its steps are spelled out here to set the address
  // between the load and the first activation.
  AdPlatform::SetConfig(config);
  ASSERT_TRUE(engine->Scenes().LoadNow(kAds));
  engine->FindComponent<ConsentScript>(true)->PrivacyPolicy = "https://example.org/policy";
  engine->FindIncludingInactive("Consent Popup")->SetActive(true);
  Frames(1);
  engine->FindComponent<ConsentScript>()->openPrivacyPolicy();
  EXPECT_EQ(eng::Application::LastOpenedURL(), "https://example.org/policy");
}

TEST_F(ConsentTest, PrivacyOptionsBringTheDialogBackAndANewAnswerOverwritesTheOld) {
  Open();
  consent->Yes();
  Restart();
  ASSERT_FALSE(DialogShown());
  consent->ShowConsentDialog();
  EXPECT_TRUE(DialogShown());
  consent->No();
  EXPECT_EQ(store.GetInt("setConsent"), 0);
  EXPECT_EQ(store.GetInt("showConsent"), 1);
  EXPECT_FALSE(DialogShown());
}

TEST_F(ConsentTest, PrivacyOptionsWorkBeforeThePopupWasEverBroughtUp) {
  // With the question marked as answered, starting the popup would normally keep the dialog
  // hidden. The explicit request made before that start has to win.
  store.SetInt("showConsent", 1);
  Load();
  ConsentScript* script = engine->FindComponent<ConsentScript>(true);
  script->ShowConsentDialog();
  Frames(1);  // the popup starts now, with the question already answered
  EXPECT_TRUE(engine->Find("Consent Popup"));
  EXPECT_TRUE(DialogShown());
  script->Decline();
  EXPECT_FALSE(DialogShown());
}

TEST_F(ConsentTest, ComingFromAnotherSceneSkipsTheDialogStepOnce) {
  store.SetInt("Coming_From_OtherScene", 1);
  Open();
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(Lines("Initailizing start called..."), 0);
  // The default of 7 tells a stored 0 from a missing key: the flag is written back as 0, not
  // deleted.
  EXPECT_EQ(store.GetInt("Coming_From_OtherScene", 7), 0);
  // The flag is raised again to show that quitting also resets it, so a later launch gets its
  // dialog step.
  store.SetInt("Coming_From_OtherScene", 1);
  engine->SendAppQuit();
  EXPECT_EQ(store.GetInt("Coming_From_OtherScene", 7), 0);
}

TEST_F(ConsentTest, AnAnswerAfterTheFacadeStartedTakesEffectAtTheNextLaunch) {
  Open();
  // One second is enough for the facade to start and take over the stored answer. Yes then changes
  // the store but not the running facade.
  RunFor(1);
  EXPECT_FALSE(MainAdNetworkManager::sharedManager()->Consent());
  consent->Yes();
  EXPECT_FALSE(MainAdNetworkManager::sharedManager()->Consent());
  Restart();
  RunFor(1);
  EXPECT_TRUE(MainAdNetworkManager::sharedManager()->Consent());
  EXPECT_EQ(Lines("Initialized with consent : 1"), 1);
}
