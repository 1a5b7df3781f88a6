/*
 * Runs the weapon shop: it shows one weapon at a time, keeps price, arrows and buttons in step
 * with it, and sells it for coins. Nearly everything hangs on weaponNo and weaponCost, which are
 * set together when the player pages and read again by the purchase and by the delayed info card.
 * Ownership and trial flags live in the progress store, where the video reward writes them too. At
 * start, weapons due back are taken away before the opening weapon is chosen.
 */
#include "economy/WeaponsManager.h"

#include <string>

#include "economy/CoinsUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpenCloseAnimation.h"
#include "platform/ui/PositionTween.h"
#include "state/Keys.h"

namespace {

// A player who has saved this much and never pressed buy is pointed at this weapon.
constexpr int kHintCoins = 3500;
// Weapon numbers start at 0, so the shop needs at least four weapons for the hint to appear.
constexpr int kHintWeapon = 3;
constexpr size_t kPreviousArrow = 0;
constexpr size_t kNextArrow = 1;

eng::ProgressStore& Store() { return eng::ProgressStore::Get(); }

void Show(const eng::ObjectRef& object, bool shown) {
  if (eng::SceneObject* o = object.Get()) o->SetActive(shown);
}

// Switches the whole object that carries the component, so an image or button disappears together
// with whatever hangs below it.
template <class T>
void Show(const eng::Ref<T>& component, bool shown) {
  if (T* c = component.Get()) c->Object().SetActive(shown);
}

}  // namespace

// Guards the player's actions: it logs and returns false so the caller can stop before changing
// anything. The size is cast to int before 1 is subtracted, so an empty shop reports "0 to -1"
// instead of a huge wrapped number.
bool WeaponsManager::CheckWeapon(int n, const char* what) const {
  if (IsWeapon(n)) return true;
  eng::Log::Error(std::string("WeaponsManager: ") + what + ": weapon " + std::to_string(n) +
                  " is not one of the shop's weapons (0 to " + std::to_string(static_cast<int>(weapons.size()) - 1) +
                  "); nothing changed");
  return false;
}

// Out-of-range numbers are ignored silently here; callers that want a message check first.
void WeaponsManager::ShowWeapon(int n, bool shown) const {
  if (IsWeapon(n)) Show(weapons[static_cast<size_t>(n)], shown);
}

// Only the button's interactable flag changes, so a disabled arrow stays on screen.
void WeaponsManager::SetArrow(size_t arrow, bool enabled) const {
  if (arrow >= btns.size()) return;
  if (eng::Button* button = btns[arrow].Get()) button->interactable = enabled;
}

void WeaponsManager::ShowPriceTag(bool shown) const { Show(weaponCostImage, shown); }

// When the list has no picture for n, the tag keeps the one it had.
void WeaponsManager::SetPriceTagPicture(int n) const {
  eng::Image* tag = weaponCostImage.Get();
  if (!tag) return;
  if (n >= 0 && n < static_cast<int>(weaponsCostSprites.size()))
    tag->sprite = weaponsCostSprites[static_cast<size_t>(n)];
  else
    eng::Log::Error("WeaponsManager: weaponsCostSprites has no price tag for weapon " + std::to_string(n));
}

// A missing price falls back to the current weaponCost. If weapon 2 costs 800 and weapon 3 has no
// entry, paging from 2 to 3 keeps 800 as the price that BuyWeapon charges.
int WeaponsManager::CostOf(int n) const {
  if (n >= 0 && n < static_cast<int>(weaponCosts.size())) return weaponCosts[static_cast<size_t>(n)];
  eng::Log::Error("WeaponsManager: weaponCosts has no price for weapon " + std::to_string(n) + "; the price stays " +
                  std::to_string(weaponCost));
  return weaponCost;
}

void WeaponsManager::OnStart() {
  // The opening view offers weapon 0 with the next button and no ownership check, so the store
  // must already hold it as owned.
  if (Store().GetInt(state::WeaponKey(0), state::defaults::Int) == 0) Store().SetInt(state::WeaponKey(0), 1);
  TrailWeaponsAvailibilityCheck();
  EnableDefaultWeapon();
}

// Takes back the weapons marked as on trial, once for each time TrialWeaponDone was set to 1.
void WeaponsManager::TrailWeaponsAvailibilityCheck() {
  if (Store().GetInt(state::keys::TrialWeaponDone, state::defaults::Int) != 1) return;
  // Cleared at once, so another start of the menu does not take weapons back again until the flag
  // is set anew.
  Store().SetInt(state::keys::TrialWeaponDone, 0);
  // Starts at 1, so the first weapon can never be taken away and the player is left with at least
  // one.
  for (int n = 1; n < static_cast<int>(weapons.size()); ++n) {
    if (Store().GetInt(state::TrialWeaponKey(n), state::defaults::Int) != 1) continue;
    eng::Log::Error(state::TrialWeaponKey(n));
    Store().SetInt(state::WeaponKey(n), 0);
  }
}

// Resets the shop to its opening view: the hinted weapon for a player with enough coins who has
// never pressed buy, otherwise weapon 0.
void WeaponsManager::EnableDefaultWeapon() {
  Show(rewardedBtn, false);
  // The weapon shown so far has to be hidden before weaponNo is overwritten below, or two weapons
  // would stand on screen together.
  if (IsWeapon(weaponNo))
    ShowWeapon(weaponNo, false);
  else
    eng::Log::Error("WeaponsManager: EnableDefaultWeapon: the weapon shown so far, " + std::to_string(weaponNo) +
                    ", is not one of the shop's weapons (0 to " + std::to_string(static_cast<int>(weapons.size()) - 1) +
                    "); none is hidden");
  // Exactly 3500 coins is enough, 3499 is not. BuyWeapon sets Tutorial to 1 on its first press,
  // which ends this condition for good.
  const bool hint = Store().GetInt(state::keys::EarnedCoins, state::defaults::Int) >= kHintCoins &&
                    Store().GetInt(state::keys::Tutorial, state::defaults::Int) == 0;
  if (hint && !IsWeapon(kHintWeapon))
    eng::Log::Error("WeaponsManager: the first-purchase hint needs weapon " + std::to_string(kHintWeapon) +
                    ", but the shop has " + std::to_string(weapons.size()) + " weapons; the hint is skipped");
  if (hint && IsWeapon(kHintWeapon)) {
    weaponNo = kHintWeapon;
    // With both arrows off the player cannot page away from the hinted weapon; BuyWeapon turns
    // them on again.
    SetArrow(kPreviousArrow, false);
    SetArrow(kNextArrow, false);
    Show(buyBtn, true);
    ShowPriceTag(true);
    // The hint shows weapon 3's own price tag, not the one of the weapon paged to last.
    SetPriceTagPicture(kHintWeapon);
    Show(nextBtn, false);
    Show(purchaseWeaponHint, true);
    // BuyWeapon charges weaponCost as it stands, so the hinted weapon's price has to be set here,
    // where no paging has done it.
    weaponCost = CostOf(kHintWeapon);
  } else {
    weaponNo = 0;
    SetArrow(kPreviousArrow, false);
    SetArrow(kNextArrow, true);
    Show(buyBtn, false);
    ShowPriceTag(false);
    Show(nextBtn, true);
  }
  ShowWeapon(weaponNo, true);
  StartSequence("ChangeWeaponInfoE");
}

void WeaponsManager::NavigateWeapong(bool isRight) {
  const int target = isRight ? weaponNo + 1 : weaponNo - 1;
  // The target is checked before anything changes, so a press beyond either end leaves the shown
  // weapon, its price and the arrows as they were.
  if (!CheckWeapon(target, isRight ? "NavigateWeapong(true)" : "NavigateWeapong(false)")) return;
  ShowWeapon(weaponNo, false);
  // Must come before the calls below: the price, the info card and NavigationButtonsStatus all
  // work from the new weaponNo.
  weaponNo = target;
  weaponCost = CostOf(weaponNo);
  ShowWeapon(weaponNo, true);
  StartSequence("ChangeWeaponInfoE");
  // Shown for the moment whether or not the weapon is owned; NavigationButtonsStatus, called last,
  // hides it again for an owned one.
  ShowPriceTag(true);
  SetPriceTagPicture(weaponNo);
  NavigationButtonsStatus();
}

// Derives arrows and buttons from weaponNo and the stored flags, so it has to run after weaponNo
// has changed.
void WeaponsManager::NavigationButtonsStatus() {
  if (!CheckWeapon(weaponNo, "NavigationButtonsStatus")) return;
  const int last = static_cast<int>(weapons.size()) - 1;
  // At an end only the arrow pointing outwards is switched off. With five weapons, going from 3 to
  // 4 disables next, while previous is still on from weapon 3, where the block at the bottom
  // enabled both.
  if (weaponNo == last) SetArrow(kNextArrow, false);
  if (weaponNo == 0) SetArrow(kPreviousArrow, false);
  const bool owned = Store().GetInt(state::WeaponKey(weaponNo), state::defaults::Int) == 1;
  const bool onTrial = Store().GetInt(state::TrialWeaponKey(weaponNo), state::defaults::Int) == 1;
  // Buy button and price tag are the opposite of the next button: the player can move on only with
  // a weapon that is owned.
  Show(buyBtn, !owned);
  ShowPriceTag(!owned);
  Show(nextBtn, owned);
  if (owned && onTrial) Show(rewardedBtn, false);
  if (!owned && !onTrial) Show(rewardedBtn, true);
  if (weaponNo > 0 && weaponNo < last) {
    SetArrow(kPreviousArrow, true);
    SetArrow(kNextArrow, true);
  }
}

// Sends the info card away, swaps its picture and brings it back. The card is held as a Ref and
// resolved anew after the wait, since it may be gone by then.
eng::Sequence WeaponsManager::ChangeWeaponInfoE() {
  eng::Ref<eng::Image> card = weaponInfoImage;
  const auto tween = [card]() -> eng::PositionTween* {
    eng::Image* image = card.Get();
    return image ? image->Object().GetComponent<eng::PositionTween>() : nullptr;
  };
  if (eng::PositionTween* away = tween()) away->PlayReverse();
  // Gives the card half a second to leave before its picture changes; without the wait the new
  // picture would already show on the card as it goes.
  co_await eng::WaitGame{0.5};
  // The weapon shown when the wait ends: two quick presses both end on the latest weapon.
  if (eng::Image* image = card.Get()) {
    if (weaponNo >= 0 && weaponNo < static_cast<int>(weaponsInfo.size()))
      image->sprite = weaponsInfo[static_cast<size_t>(weaponNo)];
    else
      eng::Log::Error("WeaponsManager: weaponsInfo has no info card for weapon " + std::to_string(weaponNo));
  }
  if (eng::PositionTween* back = tween()) back->PlayForward();
}

// Sells the shown weapon at weaponCost, the price set when it was paged to or hinted at.
void WeaponsManager::BuyWeapon() {
  if (!CheckWeapon(weaponNo, "BuyWeapon")) return;
  const int coins = Store().GetInt(state::keys::EarnedCoins, state::defaults::Int);
  // The first press ends the hint, whether or not the coins suffice.
  if (Store().GetInt(state::keys::Tutorial, state::defaults::Int) == 0) {
    Store().SetInt(state::keys::Tutorial, 1);
    SetArrow(kPreviousArrow, true);
    SetArrow(kNextArrow, true);
    Show(purchaseWeaponHint, false);
  }
  // A balance equal to the price is enough: 1200 coins buy a weapon for 1200 and leave 0.
  if (coins < weaponCost) {
    // The parent goes on before the popup inside it is toggled, the reverse of the order used for
    // closing.
    Show(notEnoughCoinsParent, true);
    if (eng::SceneObject* popup = notEnoughCoinsPopup.Get())
      if (auto* animation = popup->GetComponent<eng::OpenCloseAnimation>()) animation->Toggle();
    return;
  }
  Store().SetInt(state::keys::EarnedCoins, coins - weaponCost);
  Store().SetInt(state::WeaponKey(weaponNo), 1);
  // A bought weapon carries the trial mark as well, so TrailWeaponsAvailibilityCheck takes it back
  // just like a lent one.
  Store().SetInt(state::TrialWeaponKey(weaponNo), 1);
  EnableUiAfterPurchasingWeapon();
  // Comes last, once the reduced balance is in the store.
  if (auto* labels = GetEngine().FindComponent<CoinsUpdateManager>()) labels->UpdateCoins();
}

void WeaponsManager::EnableUiAfterPurchasingWeapon() {
  Show(buyBtn, false);
  ShowPriceTag(false);
  Show(nextBtn, true);
  Show(rewardedBtn, true);
}

void WeaponsManager::NotEnoughCoinsOkButton() { StartSequence("DisableNotEnoughCoinsPopup"); }

// Closes the popup with the same Toggle that opened it, so it counts on the popup being open when
// it starts.
eng::Sequence WeaponsManager::DisableNotEnoughCoinsPopup() {
  if (eng::SceneObject* popup = notEnoughCoinsPopup.Get())
    if (auto* animation = popup->GetComponent<eng::OpenCloseAnimation>()) animation->Toggle();
  // Hiding the parent straight away would cut off the closing animation.
  co_await eng::WaitGame{0.5};
  Show(notEnoughCoinsParent, false);
}

REGISTER_COMPONENT(WeaponsManager, 0) {
  t.Field("weapons", &WeaponsManager::weapons);
  t.Field("weaponNo", &WeaponsManager::weaponNo);
  t.Field("weaponCost", &WeaponsManager::weaponCost);
  t.Field("btns", &WeaponsManager::btns);
  t.Field("buyBtn", &WeaponsManager::buyBtn);
  t.Field("weaponInfoImage", &WeaponsManager::weaponInfoImage);
  t.Field("weaponsInfo", &WeaponsManager::weaponsInfo);
  t.Field("weaponCosts", &WeaponsManager::weaponCosts);
  t.Field("notEnoughCoinsParent", &WeaponsManager::notEnoughCoinsParent);
  t.Field("notEnoughCoinsPopup", &WeaponsManager::notEnoughCoinsPopup);
  t.Field("nextBtn", &WeaponsManager::nextBtn);
  t.Field("purchaseWeaponHint", &WeaponsManager::purchaseWeaponHint);
  t.Field("weaponsCostSprites", &WeaponsManager::weaponsCostSprites);
  t.Field("weaponCostImage", &WeaponsManager::weaponCostImage);
  t.Field("rewardedBtn", &WeaponsManager::rewardedBtn);
  t.Op("TrailWeaponsAvailibilityCheck", &WeaponsManager::TrailWeaponsAvailibilityCheck);
  t.Op("EnableDefaultWeapon", &WeaponsManager::EnableDefaultWeapon);
  t.Op("NavigateWeapong", &WeaponsManager::NavigateWeapong);
  t.Op("NavigationButtonsStatus", &WeaponsManager::NavigationButtonsStatus);
  t.Op("BuyWeapon", &WeaponsManager::BuyWeapon);
  t.Op("EnableUiAfterPurchasingWeapon", &WeaponsManager::EnableUiAfterPurchasingWeapon);
  t.Op("NotEnoughCoinsOkButton", &WeaponsManager::NotEnoughCoinsOkButton);
  // These two sequences are also started by name in StartSequence, so a renamed entry needs the
  // same change in those calls.
  t.Op("ChangeWeaponInfoE", &WeaponsManager::ChangeWeaponInfoE);
  t.Op("DisableNotEnoughCoinsPopup", &WeaponsManager::DisableNotEnoughCoinsPopup);
}
