/*
 * Follows the daily gift from the stored time of the last offer, through the day on offer and the
 * claim with its count-up and flying coins, to the closing of the popups. A test usually fills the
 * store first and then starts the menu, because the check made at the start already reads it.
 * Results are read back from the store, the scene and the log. The log is the only witness of
 * which day was offered, so it is cleared before a step that is judged by it.
 */
#include <optional>

#include "economy/DailyRewared.h"
#include "platform/clock/CultureDateTime.h"
#include "platform/engine/FrameTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "tests/frontend/MenuFixture.h"

namespace {

using Pattern = DailyRewared::DailyRewaredPattern;
constexpr const char* kCalendar = "Menu Canvas/Menu/Main Menu Panel/Daily Calendar";

// All dates lie in December 2026. The clock of these tests stands at 10:00 on the 22nd, as the
// expected stamps show, so At(21, 10) is exactly one day ago.
eng::LocalTime At(int day, int hour, int minute = 0) { return eng::IsoDateTime::FromFields(2026, 12, day, hour, minute, 0); }

class DailyRewaredTest : public MenuTest {
 protected:
  // Starting the menu already runs the first check for a gift, so stored values meant for that
  // check must be written before this call.
  DailyRewared& Daily() {
    StartMenu();
    return *On<DailyRewared>("Menu Canvas/Menu/Daily Reward");
  }
  // The last gift offered at `when`, as both texts the game writes.
  void OfferedAt(eng::LocalTime when, const std::string& culture = "en_US") {
    store.SetString(state::keys::M_time, eng::CultureDateTime(culture).Format(when));
    store.SetString(state::keys::M_timeIso, eng::IsoDateTime::Format(when));
  }
  static std::optional<int> Offered() {
    // Reads the offer out of the log lines captured since the last clear. If several days were
    // logged the lowest is returned, and nullopt means there was no offer.
    for (int day = 1; day <= 7; ++day)
      if (eng::Log::Count("Rewared No : " + std::to_string(day)) > 0) return day;
    return std::nullopt;
  }
  bool DoubleOffer() const { return Shown(std::string(kCalendar) + "/Window/Double Button"); }
};

// Only what is left after whole days is shown: 90000 seconds are 25 hours and read as 01:00:00.
// Below zero the division rounds towards zero, so each part that is not zero carries its own minus
// sign, as -3661 shows.
TEST(DailyRewaredText, TheCountdownShowsHoursMinutesSecondsWithTheDaysDropped) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  for (const Case c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{3661, "01:01:01"}, Case{86399, "23:59:59"},
                       Case{86400, "00:00:00"}, Case{90000, "01:00:00"}, Case{-5, "00:00:-05"},
                       Case{-3661, "-01:-01:-01"}}) {
    EXPECT_EQ(DailyRewared::RemainingText(c.seconds), c.text) << c.seconds;
  }
}

// System_3 adds the days passed and offers day 7 at most: 6 + 1 offers 7 and stores 0, while 6 + 3
// goes past the end, still offers 7 and stores 1. System_2 adds them and wraps round after seven,
// so 6 + 3 = 9 stores 2. System_1 moves on by one day however many have passed, from 3 to 4 after
// five days and from 7 back to 1.
TEST_F(DailyRewaredTest, EachRuleAdvancesTheCalendarDayAsItsTableSays) {
  struct Case {
    Pattern pattern;
    int day;    // "M_Day" before
    int whole;  // whole days passed
    // Empty where the rule moves the day on without logging an offer.
    std::optional<int> offered;
    // What "M_Day" holds afterwards. It can differ from the day offered, as when day 7 is offered
    // and 0 is stored.
    int dayAfter;
  };
  const Case cases[] = {
      {Pattern::System_3, 1, 1, 2, 2},           {Pattern::System_3, 3, 2, 5, 5},
      {Pattern::System_3, 6, 1, 7, 0},           {Pattern::System_3, 0, 1, 1, 1},
      {Pattern::System_3, 6, 3, 7, 1},           {Pattern::System_3, 7, 1, 7, 1},
      {Pattern::System_2, 3, 2, std::nullopt, 5}, {Pattern::System_2, 4, 3, std::nullopt, 7},
      {Pattern::System_2, 6, 3, std::nullopt, 2}, {Pattern::System_1, 3, 5, std::nullopt, 4},
      {Pattern::System_1, 7, 1, std::nullopt, 1},
  };
  DailyRewared& daily = Daily();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.pattern)) + ": day " + std::to_string(c.day) + " + " +
                 std::to_string(c.whole));
    // Stamped two days back for each case, so the check of the stamp below proves that this very
    // call renewed it.
    OfferedAt(At(20, 8));
    store.SetInt(state::keys::M_Day, c.day);
    daily._DailyRewardPAttern = c.pattern;
    eng::Log::ClearCapture();
    // The days passed are handed in directly, so the stored time does not decide the count here.
    // It only shows that there was an earlier offer.
    daily.GetYourGift(c.whole);
    EXPECT_EQ(Offered(), c.offered);
    EXPECT_EQ(store.GetInt(state::keys::M_Day), c.dayAfter);
    EXPECT_EQ(store.GetString(state::keys::M_timeIso), "2026-12-22T10:00:00");
  }
}

TEST_F(DailyRewaredTest, TheVeryFirstOfferIsDayOneUnderEveryRuleAndNoRuleDoesNothing) {
  DailyRewared& daily = Daily();
  for (Pattern pattern : {Pattern::System_1, Pattern::System_2, Pattern::System_3}) {
    // Without a stored time the call counts as a first run: the stored day 5 and the three days
    // passed are both ignored.
    store.DeleteAll();
    store.SetInt(state::keys::M_Day, 5);
    daily._DailyRewardPAttern = pattern;
    eng::Log::ClearCapture();
    daily.GetYourGift(3);
    EXPECT_EQ(Offered(), 1);
    EXPECT_EQ(store.GetInt(state::keys::M_Day), 1);
    EXPECT_EQ(store.GetString(state::keys::M_timeIso), "2026-12-22T10:00:00");
  }
  OfferedAt(At(20, 8));
  store.SetInt(state::keys::M_Day, 4);
  // A value outside the three rules. The stored day and the time of the last offer must both stay
  // untouched.
  daily._DailyRewardPAttern = static_cast<Pattern>(5);
  eng::Log::ClearCapture();
  daily.GetYourGift(2);
  EXPECT_EQ(Offered(), std::nullopt);
  EXPECT_EQ(store.GetInt(state::keys::M_Day), 4);
  EXPECT_EQ(store.GetString(state::keys::M_timeIso), "2026-12-20T08:00:00");
}

TEST_F(DailyRewaredTest, TheCopyIsReadFirstSoAChangedLanguageStillFindsTheLastGift) {
  OfferedAt(At(21, 10), "de_DE");
  store.SetInt(state::keys::M_Day, 3);
  // The device now speaks English; the German text stays as it was, the copy is read.
  eng::Log::ClearCapture();
  // The last gift was exactly 24 hours ago, which already counts as a whole day, so day 3 becomes
  // day 4.
  DailyRewared& daily = Daily();
  EXPECT_EQ(daily.culture, "");
  EXPECT_EQ(Offered(), 4);
  EXPECT_EQ(eng::Log::Count("DailyRewared: \"M_time\""), 0);
}

TEST_F(DailyRewaredTest, ALegacyTextOfTheSameCultureStillReads) {
  // Only the text form is stored and there is no copy in the ISO form, so the date has to be read
  // by the rules of the culture. It lies 25 hours back, one whole day, hence day 4.
  store.SetString(state::keys::M_time, eng::CultureDateTime("en_US_POSIX").Format(At(21, 9)));
  store.SetInt(state::keys::M_Day, 3);
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  // The culture has to be set after the scene has created the component and before its check runs.
  // That is why the scene is loaded by hand here and Daily() is not used.
  On<DailyRewared>("Menu Canvas/Menu/Daily Reward")->culture = "en_US_POSIX";
  RunFor(2.05);
  EXPECT_EQ(Offered(), 4);
}

TEST_F(DailyRewaredTest, AStoredDateOutsideTheClocksYearsCountsAsAFirstRunWithOneErrorLine) {
  // The text has the shape of an en_US date, but its year has five digits. It must be turned down
  // like any other unreadable date and not be cut to fit.
  const std::string farYear = "12/22/99999, 10:00:00\u202fAM";
  store.SetString(state::keys::M_time, farYear);
  store.SetInt(state::keys::M_Day, 5);
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  On<DailyRewared>("Menu Canvas/Menu/Daily Reward")->culture = "en_US";
  RunFor(2.05);
  EXPECT_EQ(Offered(), 1);
  EXPECT_EQ(eng::Log::Count("DailyRewared: \"M_time\" holds \"" + farYear +
                            "\", which is no date and time of the culture en_US"),
            1);
  EXPECT_EQ(store.GetString(state::keys::M_timeIso), "2026-12-22T10:00:00");
}

TEST_F(DailyRewaredTest, AClockBeyondItsYearsStoresNoWrappedOfferTime) {
  OfferedAt(At(21, 9));
  store.SetInt(state::keys::M_Day, 3);
  // Three days after 31 December 9999 is 3 January 10000, which the four-digit year of the stored
  // form cannot hold.
  eng::WallClock::Instance().Set(eng::IsoDateTime::FromFields(9999, 12, 31, 0, 0, 0) + 3 * 86400);
  Daily();
  RunFor(2.05);
  // The old stamp survives: an earlier offer time is kept rather than replaced by one that could
  // not be read back.
  EXPECT_EQ(store.GetString(state::keys::M_timeIso), eng::IsoDateTime::Format(At(21, 9)));
  EXPECT_EQ(eng::Log::Count("outside the years 0001 to 9999; the offer time stays as it was stored"), 1);
}

TEST_F(DailyRewaredTest, AnUnreadableTimeCountsAsAFirstRunWithOneErrorLine) {
  // A date written the German way and read as en_US, with no ISO copy to fall back on.
  const std::string german = eng::CultureDateTime("de_DE").Format(At(21, 22));
  store.SetString(state::keys::M_time, german);
  store.SetInt(state::keys::M_Day, 5);
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  On<DailyRewared>("Menu Canvas/Menu/Daily Reward")->culture = "en_US";
  RunFor(2.05);
  EXPECT_EQ(Offered(), 1);
  EXPECT_EQ(store.GetInt(state::keys::M_Day), 1);
  EXPECT_EQ(Lines("DailyRewared: \"M_time\" holds \"" + german +
                  "\", which is no date and time of the culture en_US, and \"M_timeIso\" holds no readable copy; the "
                  "calendar starts again as on a first run"),
            1);
  // Stamped anew in both forms: the next check reads again.
  EXPECT_EQ(store.GetString(state::keys::M_timeIso), "2026-12-22T10:00:00");
  EXPECT_EQ(store.GetString(state::keys::M_time), eng::CultureDateTime("en_US").Format(At(22, 10)));
}

TEST_F(DailyRewaredTest, TheDoubleOfferLastsTenSecondsOfRealTimeEvenWhilePaused) {
  DailyRewared& daily = Daily();
  daily.ClaimRewared();
  // The count-up takes two seconds of game time, and the double offer appears when it is over.
  RunGame(2.05);
  ASSERT_TRUE(DoubleOffer());
  // Game time now stands still, so the offer can only run out if it is timed by the real clock.
  eng::Time::SetTimeScale(0);
  RunFor(9.9);
  EXPECT_TRUE(DoubleOffer());
  RunFor(0.1);
  EXPECT_FALSE(DoubleOffer());
}

TEST_F(DailyRewaredTest, ACountUpStoppedBeforeItsEndAddsNoCoins) {
  store.SetInt(state::keys::EarnedCoins, 300);
  DailyRewared& daily = Daily();
  daily.ClaimRewared();
  // Stops about three quarters of the way through the count-up, before the balance is written.
  RunGame(1.5);
  // Switching the object off ends the count-up for good. The balance is written only at its end,
  // so the 300 coins stay as they were.
  engine->Find("Menu Canvas/Menu/Daily Reward")->SetActive(false);
  RunFor(2);
  EXPECT_EQ(store.GetInt(state::keys::EarnedCoins), 300);
  // The day is marked as collected at the claim and not at the end of the count-up, which is why
  // the gift does not come back below.
  EXPECT_EQ(store.GetInt(state::keys::LastCollectedGift), 1);
  // Enabled again within the day: the claimed gift is not offered a second time.
  eng::Log::ClearCapture();
  engine->FindIncludingInactive("Menu Canvas/Menu/Daily Reward")->SetActive(true);
  RunFor(2.5);
  EXPECT_EQ(Offered(), std::nullopt);
  EXPECT_EQ(store.GetInt(state::keys::EarnedCoins), 300);
}

TEST_F(DailyRewaredTest, TheCountUpMovesByTenWhateverTheAmountAndEndsOnTheTrueBalance) {
  DailyRewared& daily = Daily();
  // Amounts are indexed from zero, so this is the gift of day 1. It is no multiple of ten, so the
  // steps alone cannot reach the final balance.
  daily.Coins[0] = 1234;
  store.SetInt(state::keys::EarnedCoins, 5);
  daily.ClaimRewared();
  const eng::Text& figure = *On<eng::Text>(std::string(kCalendar) + "/Window/Reward Quantity");
  // The first step is taken at the claim itself: 5 + 10.
  EXPECT_EQ(figure.text, "15");
  RunGame(1.95);
  // With a step every tenth of a second, twenty have been made by now: 5 + 20 * 10 = 205.
  EXPECT_EQ(figure.text, "205");
  RunGame(0.1);
  // The end does not depend on the steps: the figure jumps to the true sum, 5 + 1234.
  EXPECT_EQ(figure.text, "1239");
  EXPECT_EQ(store.GetInt(state::keys::EarnedCoins), 1239);
}

TEST_F(DailyRewaredTest, FlyingCoinsStartAtTheGiftKeepTheirPlaceAsTheyMoveAndEndAtTheCounter) {
  eng::Application::SetScreenSize(1920, 1080);
  DailyRewared& daily = Daily();
  engine->FindIncludingInactive(kCalendar)->SetActive(true);
  // The point of the screen where the pivot lies. Local positions could not be compared, as the
  // start and the end have different parents.
  const auto pivot = [](const eng::RectTransform& r) { return r.ScreenRect().min + r.ScreenRect().Size() * r.pivot; };
  const eng::Vec2 start = pivot(*daily.coinsInitialPos.Get());
  const eng::Vec2 end = pivot(*daily.coinsFinalPos.Get());
  daily.ClaimRewared();
  // Created under the calendar, moved under the counter marker's parent without a jump on screen.
  ASSERT_NE(daily.coinsInitialPos->Object().Parent(), daily.coinsFinalPos->Object().Parent());
  const std::string flying = "Menu Canvas/Menu/Main Menu Panel/Flying Coin(Clone)";
  eng::SceneObject* coin = engine->Find(flying);
  ASSERT_NE(coin, nullptr);
  const eng::RectTransform& rect = *coin->GetComponent<eng::RectTransform>();
  EXPECT_EQ(coin->Parent(), daily.coinsFinalPos->Object().Parent());
  EXPECT_NEAR(pivot(rect).x, start.x, 0.01);
  EXPECT_NEAR(pivot(rect).y, start.y, 0.01);
  Frames(4);
  // Four frames take the coin more than half of the way, and it shrinks as it flies.
  EXPECT_LT(glm::distance(pivot(rect), end), glm::distance(start, end) * 0.5f);
  EXPECT_LT(coin->transform().localScale.x, 0.75f);
  // Twenty of them, one after another, each gone after its flight.
  int seen = 1;
  for (int frame = 0; frame < 150; ++frame) {
    eng::SceneObject* before = engine->Find(flying);
    Frames(1);
    eng::SceneObject* now = engine->Find(flying);
    int copies = 0;
    // A coin whose removal has been requested may still be in the list, so it is not counted as a
    // second copy.
    for (const auto& o : engine->Objects()) copies += o->Name() == "Flying Coin(Clone)" && !o->IsDestroyRequested();
    EXPECT_LE(copies, 1);
    // A different object under the same path is the next coin. The count began at one, for the
    // coin found right after the claim.
    seen += now && now != before;
  }
  EXPECT_EQ(seen, 20);
  EXPECT_EQ(engine->Find(flying), nullptr);
  EXPECT_FALSE(Shown(std::string(kCalendar) + "/Window/Gift Picture"));
  EXPECT_TRUE(Shown("Menu Canvas/Menu/Main Menu Panel/Next Gift"));
}

TEST_F(DailyRewaredTest, ClosingTheRewardPopupRestoresTheTimeScaleAtOnceAndHidesItOnRealTime) {
  DailyRewared& daily = Daily();
  const std::string popup = std::string(kCalendar) + "/Reward Popup";
  engine->FindIncludingInactive(kCalendar)->SetActive(true);
  engine->FindIncludingInactive(popup)->SetActive(true);
  eng::Time::SetTimeScale(0);
  daily.CloseRewaredPopup();
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 1);
  // Closing has just set the scale to 1. Setting it back to zero shows that the popup's half
  // second runs on real time.
  eng::Time::SetTimeScale(0);
  RunFor(0.4);
  EXPECT_TRUE(Shown(popup));
  RunFor(0.1);
  EXPECT_FALSE(Shown(popup));

  engine->FindIncludingInactive(popup)->SetActive(true);
  // After a doubled reward the popup stays for a full second, twice as long as after a plain
  // close.
  daily.Claim2XrewaredSucces();
  RunFor(0.9);
  EXPECT_TRUE(Shown(popup));
  RunFor(0.1);
  EXPECT_FALSE(Shown(popup));
}

TEST_F(DailyRewaredTest, ButtonsSettingShowsTheFirstGiftMarkOnlyBeforeTheFirstOffer) {
  DailyRewared& daily = Daily();
  // Days count from 1 and panels from 0. The check looks at the child's own switch, so a closed
  // calendar above it does not matter.
  const auto child = [&](int day, size_t index) {
    return daily._dailyPanels[static_cast<size_t>(day - 1)]->transform().Child(index)->Object().ActiveSelf();
  };
  for (int day = 1; day <= 7; ++day) {
    // Both marks are switched on first, so finding them off later can only be the work of
    // ButtonsSetting.
    daily._dailyPanels[static_cast<size_t>(day - 1)]->transform().Child(2)->Object().SetActive(true);
    daily._dailyPanels[static_cast<size_t>(day - 1)]->transform().Child(4)->Object().SetActive(true);
  }
  daily.ButtonsSetting();
  for (int day = 1; day <= 7; ++day) {
    EXPECT_FALSE(child(day, 2)) << day;
    EXPECT_FALSE(child(day, 4)) << day;
  }
  // Starting the menu has stored an offer. An empty store brings back the state before the first
  // one, in which only day 1 gets its mark.
  store.DeleteAll();
  daily.ButtonsSetting();
  EXPECT_TRUE(child(1, 2));
  EXPECT_FALSE(child(2, 2));
}

TEST_F(DailyRewaredTest, ClaimingWithNoDayOnOfferOrNoAmountChangesNothing) {
  DailyRewared& daily = Daily();
  // The values just outside the calendar on either side.
  for (int day : {0, 8}) {
    daily.rewaredNo = day;
    eng::Log::ClearCapture();
    daily.ClaimRewared();
    EXPECT_EQ(Lines("DailyRewared: ClaimRewared: day " + std::to_string(day) +
                    " is not a day of the calendar (1 to 7); nothing changed"),
              1);
  }
  daily.rewaredNo = 7;
  // Leaves amounts for days 1 to 3, so day 7 is a proper day of the calendar with nothing to pay
  // out.
  daily.Coins.resize(3);
  daily.ClaimRewared();
  EXPECT_EQ(Lines("DailyRewared: ClaimRewared: Coins has no amount for day 7; nothing changed"), 1);
  // Longer than a whole count-up, so a claim that had started in spite of the message would have
  // written its coins by now.
  RunGame(2.5);
  EXPECT_FALSE(store.HasKey(state::keys::EarnedCoins));
  EXPECT_FALSE(store.HasKey(state::keys::LastCollectedGift));
}

}  // namespace
