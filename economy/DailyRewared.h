#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/LocalTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Template.h"
#include "state/Keys.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace eng

// The seven-day gift calendar of the main menu. A day counts 24 hours from the moment the last gift
// was offered; the player claims the gift, watches the coins count up and fly to the coin counter,
// and may double it with a video for the next 10 seconds. In between the calendar counts down.
class DailyRewared : public eng::Component {
 public:
  // How the calendar day moves on when whole days have passed.
  enum class DailyRewaredPattern { System_1 = 0, System_2 = 1, System_3 = 2 };

  // Day 1 first. Each panel has a button; child 0 is the claimed mark, children 2 and 4 are hidden by
  // ButtonsSetting, child 2 of the first panel is its first-gift mark.
  std::vector<eng::ObjectRef> _dailyPanels;
  std::vector<eng::AssetId> rewardBigImages;
  std::vector<int> Coins;
  eng::Ref<eng::Image> rewardBigImage;
  eng::ObjectRef nextRewardTime;
  // The calendar panel, and the parent of the flying coins.
  eng::ObjectRef dailyRewardParent;
  eng::ObjectRef Claimbtn;
  eng::Ref<eng::Text> remainingTimetxt;
  eng::Ref<eng::Text> remaingTimeTextInPopup;
  bool _rewaredReady = false;
  int _iDayDurationInSeconds = 86400;
  eng::Ref<eng::Text> txt_rewaredquantity;
  double Days = 0;
  eng::ObjectRef _rewarededPanel;
  // Day (1 to 7) of the gift on offer or last claimed.
  int rewaredNo = 0;
  eng::Ref<eng::RectTransform> coinsInitialPos;
  eng::Ref<eng::RectTransform> coinsFinalPos;
  eng::TemplateRef coins;
  DailyRewaredPattern _DailyRewardPAttern = DailyRewaredPattern::System_1;
  eng::Ref<eng::Button> rewardBtn;
  // The culture of the "M_time" text ("de_DE"); empty: the device's, from the environment.
  std::string culture;

  void OnEnable() override;
  void OnUpdate() override;

  void GetYourGift(int _GiftNo);
  void Rewared(int _rewaredNo);
  void ClaimRewared();
  void ButtonsSetting();
  void Claim2XrewaredSucces();
  void CloseRewaredPopup();

  eng::Sequence ShowRemainingTime();
  eng::Sequence EnableDailyRewardRemainingTimeText();
  eng::Sequence CoinsAnimation(int amount);
  eng::Sequence CoinFlyingAnimation();
  eng::Sequence EnableRewardThenDisable();
  eng::Sequence EnableDailyRewardE();

  /// The countdown text of a number of seconds: hours, minutes and seconds as "{0:D2}:{1:D2}:{2:D2}",
  /// whole days dropped ("01:00:00" for 25 hours); each part carries its own sign ("00:00:-05").
  static std::string RemainingText(std::int64_t seconds);

 private:
  void DailyGiftAvail();
  eng::Sequence WaitForSecondsAndExecute(float waitTime, std::function<void()> action);
  // The moment the last gift was offered: the ISO copy first, then the culture text; nothing when
  // neither is there or readable.
  std::optional<eng::LocalTime> OfferTime();
  void StampOfferTime();
  // Seconds since the last offer (since the fallback date when there is none), kept in travelTime.
  std::int64_t MeasureElapsed();
  bool CheckDay(int day, const char* what) const;
  eng::SceneObject* Panel(int day) const;

  std::string _m_pref_LastCollectedGift = state::keys::LastCollectedGift;
  eng::SequenceHandle _showtimeCoroutin;
  std::string _str_PreviousAvailedTime = state::keys::M_time;
  std::string DaysPref = state::keys::M_Day;
  std::int64_t travelTime = 0;  // seconds
  std::string reportedBadTime_;  // the unreadable "M_time" text already reported
};
