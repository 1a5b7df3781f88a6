#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Template.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

// The weapon screen between choosing a level and loading it: one weapon shown at a time, paged with
// two arrows, bought with coins or lent for a video. Every weapon but the first is held only until
// the first menu start after a level was started from the menu.
class WeaponsManager : public eng::Component {
 public:
  // One display object per weapon number; their count is the number of weapons.
  std::vector<eng::ObjectRef> weapons;
  int weaponNo = 0;
  int weaponCost = 0;
  // Element 0: previous weapon; element 1: next weapon.
  std::vector<eng::Ref<eng::Button>> btns;
  eng::ObjectRef buyBtn;
  // Carries a PositionTween: forward brings the card in, reverse takes it away.
  eng::Ref<eng::Image> weaponInfoImage;
  std::vector<eng::AssetId> weaponsInfo;
  std::vector<int> weaponCosts;
  eng::ObjectRef notEnoughCoinsParent;
  eng::ObjectRef notEnoughCoinsPopup;
  eng::ObjectRef nextBtn;
  eng::ObjectRef purchaseWeaponHint;
  std::vector<eng::AssetId> weaponsCostSprites;
  // The price tag of the weapon shown.
  eng::Ref<eng::Image> weaponCostImage;
  eng::Ref<eng::Button> rewardedBtn;

  void OnStart() override;

  void TrailWeaponsAvailibilityCheck();
  void EnableDefaultWeapon();
  void NavigateWeapong(bool isRight);
  void NavigationButtonsStatus();
  void BuyWeapon();
  void EnableUiAfterPurchasingWeapon();
  void NotEnoughCoinsOkButton();

  eng::Sequence ChangeWeaponInfoE();
  eng::Sequence DisableNotEnoughCoinsPopup();

 private:
  bool IsWeapon(int n) const { return n >= 0 && n < static_cast<int>(weapons.size()); }
  bool CheckWeapon(int n, const char* what) const;
  void ShowWeapon(int n, bool shown) const;
  void SetArrow(size_t arrow, bool enabled) const;
  void ShowPriceTag(bool shown) const;
  /// Sets the price tag's picture to weapon n's (`weaponsCostSprites`).
  void SetPriceTagPicture(int n) const;
  int CostOf(int n) const;
};
