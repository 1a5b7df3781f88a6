/*
 * Runs a seven-day reward calendar from two stored values, a day counter and the time of the last
 * offer. On enable it measures the time since that offer and either goes on to the next gift or
 * starts a countdown, which makes the same check once per real second. Rewared opens one day for
 * claiming and stops the countdown. ClaimRewared records the day, starts the countdown again and
 * launches the coin animations, and the coins themselves are credited when the count-up ends.
 */
#include "economy/DailyRewared.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "economy/CoinsUpdateManager.h"
#include "platform/clock/CultureDateTime.h"
#include "platform/clock/IsoDateTime.h"
#include "platform/clock/WallClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NamedEnum.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/ValueTween.h"
#include "state/Coins.h"

namespace {

constexpr int kDays = 7;
// TimeSpan's whole days: always 24 hours, whatever _iDayDurationInSeconds says.
constexpr std::int64_t kSecondsPerDay = 86400;
// The count-up adds 20 steps of 10, so it climbs by 200 whatever the real amount is, before the
// true balance replaces it.
constexpr int kCountUpSteps = 20;
constexpr int kCountUpStep = 10;
constexpr int kFlyingCoins = 20;
// Paces both the count-up and the flying coins. With 20 rounds each, both take about 2 seconds of
// game time.
constexpr double kCoinStepSeconds = 0.1;
constexpr float kFlyingCoinEndScale = 0.5f;
constexpr double kDoubleOfferSeconds = 10;

constexpr std::array<eng::EnumName<DailyRewared::DailyRewaredPattern>, 3> kPatterns{{
    {DailyRewared::DailyRewaredPattern::System_1, "System_1"},
    {DailyRewared::DailyRewaredPattern::System_2, "System_2"},
    {DailyRewared::DailyRewaredPattern::System_3, "System_3"},
}};

eng::ProgressStore& Store() { return eng::ProgressStore::Get(); }

// Clamps instead of wrapping: 3000000000 becomes 2147483647.
int ToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

void Show(const eng::ObjectRef& object, bool shown) {
  if (eng::SceneObject* o = object.Get()) o->SetActive(shown);
}

// Children are addressed by their position under the panel, so reordering them in the scene
// changes what is shown. A missing panel or child is ignored.
void ShowChild(eng::SceneObject* parent, size_t index, bool shown) {
  if (!parent) return;
  if (eng::Transform* child = parent->transform().Child(index)) child->Object().SetActive(shown);
}

void SetInteractable(eng::SceneObject* panel, bool interactable) {
  if (!panel) return;
  if (auto* button = panel->GetComponent<eng::Button>()) button->interactable = interactable;
}

void SetText(const eng::Ref<eng::Text>& label, std::string text) {
  if (eng::Text* t = label.Get()) t->text = std::move(text);
}

// Pads to at least two digits and puts the sign in front of the padding: 7 gives "07", -5 gives
// "-05" and 123 stays "123".
std::string TwoDigits(std::int64_t v) {
  const std::string digits = std::to_string(std::llabs(v));
  return (v < 0 ? "-" : "") + std::string(digits.size() < 2 ? 2 - digits.size() : 0, '0') + digits;
}

// Where a widget's pivot is on the screen, in pixels.
eng::Vec2 ScreenPivot(const eng::RectTransform& rect) {
  const eng::UiRect screen = rect.ScreenRect();
  return screen.min + screen.Size() * rect.pivot;
}

// Moves a widget under another parent and gives it the anchored position that keeps its pivot where
// it was on the screen. Layout is affine in the anchored position (no rotation), so two probes give
// the map.
void ReparentKeepingPlace(eng::RectTransform& rect, eng::Transform& parent) {
  // Has to be measured before the parent changes, as it is the place to return to.
  const eng::Vec2 before = ScreenPivot(rect);
  rect.Object().transform().SetParent(&parent, false);
  rect.anchoredPosition = eng::Vec2(0, 0);
  const eng::Vec2 origin = ScreenPivot(rect);
  rect.anchoredPosition = eng::Vec2(1, 1);
  const eng::Vec2 perUnit = ScreenPivot(rect) - origin;
  // Solves the map for the old place on each axis. If it was at 300, position 0 lands at 100 and
  // one unit moves 2 pixels, the result is (300 - 100) / 2 = 100. An axis on which a unit moves
  // nothing gets 0, which avoids a division by zero.
  rect.anchoredPosition = eng::Vec2(perUnit.x != 0 ? (before.x - origin.x) / perUnit.x : 0,
                                    perUnit.y != 0 ? (before.y - origin.y) / perUnit.y : 0);
}

}  // namespace

namespace eng::codec {
template <>
bool Read<DailyRewared::DailyRewaredPattern>(DailyRewared::DailyRewaredPattern& out, const nlohmann::json& j,
                                             LoadContext& ctx) {
  return ReadEnumByName(out, j, ctx, std::span<const eng::EnumName<DailyRewared::DailyRewaredPattern>>(kPatterns));
}
template <>
Value Show<DailyRewared::DailyRewaredPattern>(DailyRewared::DailyRewaredPattern value) {
  return std::string(EnumToName(value, std::span<const eng::EnumName<DailyRewared::DailyRewaredPattern>>(kPatterns)));
}
}  // namespace eng::codec

std::string DailyRewared::RemainingText(std::int64_t seconds) {
  // Whole days drop out of the hours: 3661 gives "01:01:01", and 90000, which is 25 hours, gives
  // "01:00:00".
  return TwoDigits(seconds / 3600 % 24) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

// ---------------------------------------------------------------------------------------------
// The time of the last offer.

std::optional<eng::LocalTime> DailyRewared::OfferTime() {
  eng::ProgressStore& store = Store();
  // The ISO copy comes first because reading it does not depend on the culture setting. If it is
  // missing or unreadable, the culture-formatted text is tried next.
  if (store.HasKey(state::keys::M_timeIso))
    if (auto iso = eng::IsoDateTime::Parse(store.GetString(state::keys::M_timeIso))) return iso;
  // An empty result means that no offer is on record, which GetYourGift treats as a first run.
  if (!store.HasKey(_str_PreviousAvailedTime)) return std::nullopt;
  const std::string text = store.GetString(_str_PreviousAvailedTime);
  const eng::CultureDateTime dates(culture);
  if (auto parsed = dates.Parse(text)) return parsed;
  // The countdown asks for this time once per second, so the bad text is remembered and logged
  // once instead of on each tick.
  if (text != reportedBadTime_) {
    reportedBadTime_ = text;
    eng::Log::Error("DailyRewared: \"" + _str_PreviousAvailedTime + "\" holds \"" + text +
                    "\", which is no date and time of the culture " + dates.Locale() + ", and \"" +
                    state::keys::M_timeIso + "\" holds no readable copy; the calendar starts again as on a first run");
  }
  return std::nullopt;
}

void DailyRewared::StampOfferTime() {
  const eng::LocalTime now = eng::WallClock::Now();
  // Checked before either key is written, so an unusable clock reading leaves both stored copies
  // as they were.
  if (!eng::IsoDateTime::Supports(now)) {
    eng::Log::Error("DailyRewared: the clock reads " + eng::IsoDateTime::Format(now) +
                    ", outside the years 0001 to 9999; the offer time stays as it was stored");
    return;
  }
  // Both copies are made from the same reading. Writing just one would let OfferTime return an
  // older time from the other.
  Store().SetString(_str_PreviousAvailedTime, eng::CultureDateTime(culture).Format(now));
  Store().SetString(state::keys::M_timeIso, eng::IsoDateTime::Format(now));
}

std::int64_t DailyRewared::MeasureElapsed() {
  namespace fallback = state::defaults::M_time;
  const eng::LocalTime offered = OfferTime().value_or(eng::IsoDateTime::FromFields(
      fallback::Year, fallback::Month, fallback::Day, fallback::Hour, fallback::Minute, fallback::Second));
  // The result is in seconds and is also kept in travelTime. It is negative if the clock now reads
  // earlier than the stored offer, and DailyGiftAvail then takes the countdown branch.
  travelTime = eng::WallClock::Now() - offered;
  return travelTime;
}

// ---------------------------------------------------------------------------------------------
// Checking, advancing, offering and claiming.

bool DailyRewared::CheckDay(int day, const char* what) const {
  // Days count from 1, and callers rely on this check before they index a list with day - 1.
  if (day >= 1 && day <= kDays) return true;
  eng::Log::Error(std::string("DailyRewared: ") + what + ": day " + std::to_string(day) +
                  " is not a day of the calendar (1 to " + std::to_string(kDays) + "); nothing changed");
  return false;
}

eng::SceneObject* DailyRewared::Panel(int day) const {
  if (day < 1 || day > static_cast<int>(_dailyPanels.size())) {
    eng::Log::Error("DailyRewared: _dailyPanels has no panel for day " + std::to_string(day) + " (it has " +
                    std::to_string(_dailyPanels.size()) + ")");
    return nullptr;
  }
  // Day 3 is entry 2. The result can be null for an empty reference as well as for a day out of
  // range, and SetInteractable and ShowChild accept null.
  return _dailyPanels[static_cast<size_t>(day - 1)].Get();
}

void DailyRewared::OnEnable() {
  // Cleared first, because DailyGiftAvail may set it again through Rewared.
  _rewaredReady = false;
  DailyGiftAvail();
}

void DailyRewared::OnUpdate() {
  if (Store().GetInt(state::keys::FirstDailyReward, state::defaults::Int) == 0 &&
      Store().GetInt(state::keys::showConsent, state::defaults::Int) == 1) {
    // Stored before the sequence starts, so the next update no longer meets the condition and
    // cannot start it a second time.
    Store().SetInt(state::keys::FirstDailyReward, 1);
    StartSequence(EnableDailyRewardE());
  }
}

void DailyRewared::DailyGiftAvail() {
  const std::int64_t elapsed = MeasureElapsed();
  // The division is between integers, so this is a count of full days: 100000 seconds gives 1.
  Days = static_cast<double>(elapsed / kSecondsPerDay);
  if (elapsed / kSecondsPerDay >= 1) {
    GetYourGift(ToInt(elapsed / kSecondsPerDay));
    return;
  }
  // The handle is kept so that Rewared can stop the countdown when a day is offered.
  _showtimeCoroutin = StartSequence(ShowRemainingTime());
  for (const auto& ref : _dailyPanels) {
    SetInteractable(ref.Get(), false);
    ShowChild(ref.Get(), 0, false);
  }
  if (eng::Image* image = rewardBigImage.Get()) image->Object().SetActive(false);
  Show(Claimbtn, false);
  StartSequence(EnableDailyRewardRemainingTimeText());
  eng::Log::Info("laST COLLECTED rEWARED IS : " +
                 std::to_string(Store().GetInt(_m_pref_LastCollectedGift, state::defaults::LastCollectedGift)));
}

void DailyRewared::GetYourGift(int _GiftNo) {
  const int day = Store().GetInt(DaysPref, state::defaults::M_Day);
  // Wide enough for any day counter a damaged store may hold.
  const std::int64_t reached = static_cast<std::int64_t>(_GiftNo) + day;
  // With no offer on record, the number of days passed is ignored and the calendar begins at day
  // 1.
  if (!OfferTime()) {
    Rewared(1);
    Store().SetInt(DaysPref, 1);
  } else {
    switch (_DailyRewardPAttern) {
      case DailyRewaredPattern::System_3:
        // With 3 stored and 1 day passed, day 4 is offered and 4 is stored. Reaching exactly 7
        // offers day 7 and stores 0, so one day later day 1 follows. With 5 stored and 3 days
        // passed, the sum of 8 offers day 7 and stores 1.
        if (reached > kDays) {
          Rewared(kDays);
          Store().SetInt(DaysPref, 1);
        } else {
          Rewared(ToInt(std::clamp<std::int64_t>(reached, 0, kDays)));
          Store().SetInt(DaysPref, reached >= kDays ? 0 : ToInt(reached));
        }
        break;
      case DailyRewaredPattern::System_2:
        // A sum up to 7 is stored as it is, and from 8 on the remainder is kept: 8 becomes 1 and 9
        // becomes 2.
        Store().SetInt(DaysPref, ToInt(reached >= 8 ? reached % kDays : reached));
        break;
      case DailyRewaredPattern::System_1:
        // Moves on by one however many days have passed, and returns to 1 after 7. The sum is made
        // in 64 bits so that a huge stored counter cannot overflow.
        Store().SetInt(DaysPref, static_cast<std::int64_t>(day) + 1 >= 8 ? 1 : day + 1);
        break;
      default: return;  // no rule: not even the time is stamped
    }
  }
  // Comes last because the first-run test above depends on no time being stored yet.
  StampOfferTime();
}

void DailyRewared::Rewared(int _rewaredNo) {
  if (!CheckDay(_rewaredNo, "Rewared")) return;
  rewaredNo = _rewaredNo;
  // All panels are locked and their first child hidden before one is opened, so an earlier offer
  // does not stay clickable beside the new one.
  for (const auto& ref : _dailyPanels) {
    SetInteractable(ref.Get(), false);
    ShowChild(ref.Get(), 0, false);
  }
  SetInteractable(Panel(rewaredNo), true);
  if (eng::Image* image = rewardBigImage.Get()) {
    // Without a picture for this day the previous sprite stays, and the offer goes on.
    if (rewaredNo <= static_cast<int>(rewardBigImages.size()))
      image->sprite = rewardBigImages[static_cast<size_t>(rewaredNo - 1)];
    else
      eng::Log::Error("DailyRewared: rewardBigImages has no picture for day " + std::to_string(rewaredNo));
    // A claim hides the picture; the next gift brings it back up.
    image->Object().SetActive(true);
  }
  Show(Claimbtn, true);
  _rewaredReady = true;
  // This may be running inside that very countdown, when its tick is what led to the offer.
  StopSequence(_showtimeCoroutin);
  eng::Log::Info("Rewared No : " + std::to_string(rewaredNo));
}

void DailyRewared::ClaimRewared() {
  if (!CheckDay(rewaredNo, "ClaimRewared")) return;
  // Tested before anything is stored or hidden, so a day with no amount leaves the offer as it
  // was.
  if (rewaredNo > static_cast<int>(Coins.size())) {
    eng::Log::Error("DailyRewared: ClaimRewared: Coins has no amount for day " + std::to_string(rewaredNo) +
                    "; nothing changed");
    return;
  }
  Store().SetInt(_m_pref_LastCollectedGift, rewaredNo);
  _rewaredReady = false;
  // Rewared stopped the earlier countdown, so a new one is started and its handle kept for the
  // next offer.
  _showtimeCoroutin = StartSequence(ShowRemainingTime());
  eng::SceneObject* panel = Panel(rewaredNo);
  SetInteractable(panel, false);
  ShowChild(panel, 0, true);
  Show(Claimbtn, false);
  // The balance is not changed here. CoinsAnimation credits the amount after its count-up.
  StartSequence(CoinsAnimation(Coins[static_cast<size_t>(rewaredNo - 1)]));
  StartSequence(CoinFlyingAnimation());
}

void DailyRewared::ButtonsSetting() {
  for (const auto& ref : _dailyPanels) {
    ShowChild(ref.Get(), 2, false);
    ShowChild(ref.Get(), 4, false);
  }
  // The third child appears on the first panel alone, and only while no offer time can be read.
  if (!_dailyPanels.empty() && !OfferTime()) ShowChild(_dailyPanels.front().Get(), 2, true);
}

void DailyRewared::Claim2XrewaredSucces() {
  // Together with the 0.45 s wait in CloseRewaredPopup, the panel goes away about 0.95 s of real
  // time after this call.
  StartSequence(WaitForSecondsAndExecute(0.5f, [this] { CloseRewaredPopup(); }));
}

void DailyRewared::CloseRewaredPopup() {
  // Game time resumes at once, while the panel stays up for the delay below.
  eng::Time::SetTimeScale(1);
  StartSequence(WaitForSecondsAndExecute(0.45f, [this] { Show(_rewarededPanel, false); }));
}

// ---------------------------------------------------------------------------------------------
// Timed sequences.

eng::Sequence DailyRewared::ShowRemainingTime() {
  for (;;) {
    // Waiting comes first, so the labels get their first text a second after the start. Real time
    // keeps it ticking while the game is paused.
    co_await eng::WaitReal{1};
    const std::int64_t elapsed = MeasureElapsed();
    if (_iDayDurationInSeconds - elapsed <= 0) {
      Days = static_cast<double>(elapsed / kSecondsPerDay);
      // Offering a day stops this very countdown; the text below is still written this once.
      GetYourGift(ToInt(elapsed / kSecondsPerDay));
    }
    // Uses the time measured before the offer, so the tick that reaches the full duration exactly
    // writes "00:00:00".
    const std::string text = RemainingText(_iDayDurationInSeconds - elapsed);
    SetText(remainingTimetxt, text);
    SetText(remaingTimeTextInPopup, text);
  }
}

eng::Sequence DailyRewared::EnableDailyRewardRemainingTimeText() {
  co_await eng::WaitGame{0};
  Show(nextRewardTime, true);
}

eng::Sequence DailyRewared::CoinsAnimation(int amount) {
  int shown = Store().GetInt(state::keys::EarnedCoins, state::defaults::Int);
  for (int i = 0; i < kCountUpSteps; ++i) {
    // Only this local number grows, and the store is untouched until the loop is over. From a
    // balance of 500 with an amount of 300, the label climbs to 700 and then shows 800.
    shown = state::CoinSum(shown, kCountUpStep);
    SetText(txt_rewaredquantity, std::to_string(shown));
    co_await eng::WaitGame{kCoinStepSeconds};
  }
  // Must precede the label refresh, since UpdateCoins reads the balance back from the store.
  const int balance = state::EarnCoins(amount);
  SetText(txt_rewaredquantity, std::to_string(balance));
  if (auto* labels = GetEngine().FindComponent<CoinsUpdateManager>()) labels->UpdateCoins();
  StartSequence(EnableRewardThenDisable());
}

eng::Sequence DailyRewared::CoinFlyingAnimation() {
  for (int i = 0; i < kFlyingCoins; ++i) {
    eng::ObjectRef coin;
    eng::SceneObject* parent = dailyRewardParent.Get();
    // If the parent or prefab is missing no coin is made, but the loop still waits its turn, so
    // the sequence keeps its length.
    if (parent && coins) coin = eng::ObjectRef(GetEngine().Instantiate(coins, eng::Vec3(0), eng::Quat(1, 0, 0, 0), parent));
    eng::RectTransform* rect = coin ? coin->GetComponent<eng::RectTransform>() : nullptr;
    const eng::RectTransform* start = coinsInitialPos.Get();
    const eng::RectTransform* end = coinsFinalPos.Get();
    if (rect && start && end) {
      rect->anchoredPosition = start->anchoredPosition;
      // The start and end markers may have different parents. Moving the coin under the end
      // marker's parent first puts both anchored positions in the same space, so they can be
      // blended.
      if (eng::Transform* endParent = end->Object().transform().Parent()) ReparentKeepingPlace(*rect, *endParent);
      const eng::Vec2 from = rect->anchoredPosition;
      const eng::Vec2 to = end->anchoredPosition;
      // The tween holds a reference, not a raw pointer, because the coin is destroyed below at
      // about the time the tween ends.
      eng::Ref<eng::RectTransform> flying(rect);
      StartSequence(eng::ValueTween::Run(
          eng::ValueTween(0, 1, kCoinStepSeconds, eng::Easing::Linear, eng::TweenClock::Game), [flying, from, to](float t) {
            if (eng::RectTransform* r = flying.Get()) {
              r->anchoredPosition = from + (to - from) * t;
              // Shrinks evenly from 1 to 0.5, so halfway through the flight the scale is 0.75.
              const float scale = 1 + (kFlyingCoinEndScale - 1) * t;
              r->Object().transform().localScale = eng::Vec3(scale, scale, 1);
            }
          }));
    }
    co_await eng::WaitGame{kCoinStepSeconds};
    if (eng::SceneObject* done = coin.Get()) GetEngine().Destroy(done);
  }
  // Hidden after the last coin, so the picture stays up for the whole flight.
  if (eng::Image* image = rewardBigImage.Get()) image->Object().SetActive(false);
  StartSequence(EnableDailyRewardRemainingTimeText());
}

eng::Sequence DailyRewared::EnableRewardThenDisable() {
  eng::Ref<eng::Button> button = rewardBtn;
  if (eng::Button* b = button.Get()) b->Object().SetActive(true);
  // Counted in real time, so the button goes away after 10 seconds even if the game is paused.
  co_await eng::WaitReal{kDoubleOfferSeconds};
  if (eng::Button* b = button.Get()) b->Object().SetActive(false);
}

eng::Sequence DailyRewared::EnableDailyRewardE() {
  eng::Log::Error("FADE");
  co_await eng::WaitReal{1};
  Show(dailyRewardParent, true);
  co_await eng::WaitReal{1};
}

// The action is taken by value so that the coroutine owns it during the wait. A reference to the
// caller's temporary lambda would be dangling by the time it runs.
eng::Sequence DailyRewared::WaitForSecondsAndExecute(float waitTime, std::function<void()> action) {
  co_await eng::WaitReal{waitTime};
  if (action) action();
}

// The registered names are separate strings, so renaming a C++ member does not change the name it
// is registered under.
REGISTER_COMPONENT(DailyRewared, 0) {
  t.Field("_dailyPanels", &DailyRewared::_dailyPanels);
  t.Field("rewardBigImages", &DailyRewared::rewardBigImages);
  t.Field("Coins", &DailyRewared::Coins);
  t.Field("rewardBigImage", &DailyRewared::rewardBigImage);
  t.Field("nextRewardTime", &DailyRewared::nextRewardTime);
  t.Field("dailyRewardParent", &DailyRewared::dailyRewardParent);
  t.Field("Claimbtn", &DailyRewared::Claimbtn);
  t.Field("remainingTimetxt", &DailyRewared::remainingTimetxt);
  t.Field("remaingTimeTextInPopup", &DailyRewared::remaingTimeTextInPopup);
  t.Field("_rewaredReady", &DailyRewared::_rewaredReady);
  t.Field("_iDayDurationInSeconds", &DailyRewared::_iDayDurationInSeconds);
  t.Field("txt_rewaredquantity", &DailyRewared::txt_rewaredquantity);
  t.Field("Days", &DailyRewared::Days);
  t.Field("_rewarededPanel", &DailyRewared::_rewarededPanel);
  t.Field("rewaredNo", &DailyRewared::rewaredNo);
  t.Field("coinsInitialPos", &DailyRewared::coinsInitialPos);
  t.Field("coinsFinalPos", &DailyRewared::coinsFinalPos);
  t.Field("coins", &DailyRewared::coins);
  t.Field("_DailyRewardPAttern", &DailyRewared::_DailyRewardPAttern);
  t.Field("rewardBtn", &DailyRewared::rewardBtn);
  t.Field("culture", &DailyRewared::culture);
  t.Op("GetYourGift", &DailyRewared::GetYourGift);
  t.Op("Rewared", &DailyRewared::Rewared);
  t.Op("ClaimRewared", &DailyRewared::ClaimRewared);
  t.Op("ButtonsSetting", &DailyRewared::ButtonsSetting);
  t.Op("Claim2XrewaredSucces", &DailyRewared::Claim2XrewaredSucces);
  t.Op("CloseRewaredPopup", &DailyRewared::CloseRewaredPopup);
  t.Op("ShowRemainingTime", &DailyRewared::ShowRemainingTime);
  t.Op("EnableDailyRewardRemainingTimeText", &DailyRewared::EnableDailyRewardRemainingTimeText);
  t.Op("CoinsAnimation", &DailyRewared::CoinsAnimation);
  t.Op("CoinFlyingAnimation", &DailyRewared::CoinFlyingAnimation);
  t.Op("EnableRewardThenDisable", &DailyRewared::EnableRewardThenDisable);
  t.Op("EnableDailyRewardE", &DailyRewared::EnableDailyRewardE);
}
