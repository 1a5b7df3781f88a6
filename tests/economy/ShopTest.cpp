/*
 * Exercises the weapon shop and the coin labels on a small menu scene with three weapons, numbered
 * 0 to 2, and some per-weapon entries left out. Tests put a balance and flags in the store, load
 * the scene, call the shop's methods directly and then read the store, the visible objects and the
 * log. Values that the shop uses as it starts must be stored before Load, which also runs the
 * first frame. Card changes end after a wait, so their results need RunGame.
 */
#include "economy/CoinsUpdateManager.h"
#include "economy/WeaponsManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PositionTween.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "tests/frontend/MenuFixture.h"

namespace {

class ShopTest : public MenuTest {
 protected:
  std::string ContentDir() const override { return std::string(SNIPER_TEST_DIR) + "/economy/content"; }
  void Load() {
    // ASSERT leaves only this function, so after a failed load shop stays null in the test that
    // called it.
    ASSERT_TRUE(engine->Scenes().LoadNow(0));
    Frames(1);
    shop = On<WeaponsManager>("Canvas/Small Shop");
  }
  std::string Label(std::string_view path) const { return On<eng::Text>(path)->text; }
  WeaponsManager* shop = nullptr;
};

TEST_F(ShopTest, CoinLabelsShowTheStoredBalanceInPlainDecimal) {
  for (int coins : {0, 7, 1000, 123456789, -250}) {
    store.SetInt(state::keys::EarnedCoins, coins);
    // The scene is loaded once, with balance 0 already stored; for the later balances only
    // UpdateCoins can change the labels.
    if (!shop) Load();
    On<CoinsUpdateManager>("Canvas/Coins")->UpdateCoins();
    EXPECT_EQ(Label("Canvas/Label A"), std::to_string(coins));
    EXPECT_EQ(Label("Canvas/Label B"), std::to_string(coins));
  }
  // Nothing is checked afterwards: it is enough that the call returns.
  On<CoinsUpdateManager>("Canvas/No Labels")->UpdateCoins();
}

TEST_F(ShopTest, TheLabelsAreFilledWhenTheirComponentStarts) {
  store.SetInt(state::keys::EarnedCoins, 4321);
  Load();
  EXPECT_EQ(Label("Canvas/Label A"), "4321");
}

TEST_F(ShopTest, AShopMissingPerWeaponEntriesReportsThemAndStaysInRange) {
  Load();
  // Drops the messages of the start, so the counts below cover only what navigation and the waits
  // report.
  eng::Log::ClearCapture();
  shop->NavigateWeapong(true);
  shop->NavigateWeapong(true);
  EXPECT_EQ(shop->weaponNo, 2);
  // No price for weapon 2: the last price stays, and the missing entries are named.
  EXPECT_EQ(shop->weaponCost, 100);
  EXPECT_EQ(Lines("WeaponsManager: weaponCosts has no price for weapon 2; the price stays 100"), 1);
  EXPECT_EQ(Lines("WeaponsManager: weaponsCostSprites has no price tag for weapon 2"), 1);
  RunGame(0.6);
  // The start's card change and both pages end their wait on weapon 2.
  EXPECT_EQ(Lines("WeaponsManager: weaponsInfo has no info card for weapon 2"), 3);
  EXPECT_FALSE(On<eng::Button>("Canvas/Next")->interactable);
  // Weapon 2 is the last one, so this step would lead to 3. The number and the visible weapon must
  // both stay as they were.
  shop->NavigateWeapong(true);
  EXPECT_EQ(Lines("WeaponsManager: NavigateWeapong(true): weapon 3 is not one of the shop's weapons (0 to 2); "
                  "nothing changed"),
            1);
  EXPECT_EQ(shop->weaponNo, 2);
  EXPECT_TRUE(Shown("Canvas/W2"));
}

TEST_F(ShopTest, AWeaponNumberOutsideTheShopIsRefusedEverywhere) {
  Load();
  store.SetInt(state::keys::EarnedCoins, 5000);
  shop->weaponNo = 9;
  // With 5000 coins and a price of 10 the purchase is affordable, so only the check of the weapon
  // number can refuse it.
  shop->weaponCost = 10;
  eng::Log::ClearCapture();
  shop->BuyWeapon();
  shop->NavigationButtonsStatus();
  shop->NavigateWeapong(false);
  EXPECT_EQ(Lines("WeaponsManager: BuyWeapon: weapon 9 is not one of the shop's weapons (0 to 2); nothing changed"), 1);
  EXPECT_EQ(Lines("WeaponsManager: NavigationButtonsStatus: weapon 9 is not one of the shop's weapons (0 to 2); "
                  "nothing changed"),
            1);
  // The number reported is the one the step would lead to, 9 - 1 = 8, not the one it starts from.
  EXPECT_EQ(Lines("WeaponsManager: NavigateWeapong(false): weapon 8 is not one of the shop's weapons (0 to 2); "
                  "nothing changed"),
            1);
  EXPECT_EQ(store.GetInt(state::keys::EarnedCoins), 5000);
  // Neither the purchase nor the first-purchase flag may leave a trace in the store.
  EXPECT_FALSE(store.HasKey(state::WeaponKey(9)));
  EXPECT_FALSE(store.HasKey(state::keys::Tutorial));
  // A fresh visit puts the shop back on the starting weapon.
  shop->EnableDefaultWeapon();
  EXPECT_EQ(Lines("WeaponsManager: EnableDefaultWeapon: the weapon shown so far, 9, is not one of the shop's weapons "
                  "(0 to 2); none is hidden"),
            1);
  EXPECT_EQ(shop->weaponNo, 0);
  EXPECT_TRUE(Shown("Canvas/W0"));
}

TEST_F(ShopTest, TheHintIsSkippedWithAReportWhenTheShopHasNoWeaponThree) {
  // This balance makes the shop try the hint as it starts; the report below shows that it got as
  // far as looking for weapon 3.
  store.SetInt(state::keys::EarnedCoins, 3500);
  Load();
  EXPECT_EQ(Lines("WeaponsManager: the first-purchase hint needs weapon 3, but the shop has 3 weapons; the hint is "
                  "skipped"),
            1);
  EXPECT_EQ(shop->weaponNo, 0);
  EXPECT_FALSE(Shown("Canvas/Hint"));
  EXPECT_TRUE(Shown("Canvas/Go"));
}

TEST_F(ShopTest, ExpiryTakesBackEveryMarkedWeaponInOrderAndOnlyWhenDue) {
  // Weapons 1 and 2 bought with coins, which marks them as trials.
  store.SetInt(state::keys::EarnedCoins, 1000);
  store.SetInt(state::keys::Tutorial, 1);
  Load();
  shop->NavigateWeapong(true);
  shop->BuyWeapon();
  shop->NavigateWeapong(true);
  // Weapon 2 has no price of its own and is bought at the 100 left over from weapon 1.
  shop->BuyWeapon();
  ASSERT_EQ(store.GetInt(state::TrialWeaponKey(2)), 1);
  // Weapon 0 is never on trial: even a mark under its number (an old or damaged save) leaves it held.
  store.SetInt(state::TrialWeaponKey(0), 1);
  shop->TrailWeaponsAvailibilityCheck();
  EXPECT_EQ(store.GetInt(state::WeaponKey(1)), 1) << "not due before a level was started";
  store.SetInt(state::keys::TrialWeaponDone, 1);  // a level was started from the menu
  // The purchases logged their own lines; without this the exact count of two would not hold.
  eng::Log::ClearCapture();
  shop->TrailWeaponsAvailibilityCheck();
  // Two lines for three marked weapons: the mark on weapon 0 is passed over. ASSERT also guards
  // the indexing that follows.
  ASSERT_EQ(eng::Log::Captured().size(), 2u);
  EXPECT_EQ(eng::Log::Captured()[0].text, "TrialWeapon1");
  EXPECT_EQ(eng::Log::Captured()[1].text, "TrialWeapon2");
  EXPECT_EQ(eng::Log::Captured()[0].level, eng::LogLevel::Error);
  // The fallback of -1 proves that a 0 was written and the key not merely removed.
  EXPECT_EQ(store.GetInt(state::WeaponKey(1), -1), 0);
  EXPECT_EQ(store.GetInt(state::WeaponKey(2), -1), 0);
  // The trial mark outlives the expiry. What stops the next check from acting is TrialWeaponDone,
  // which goes back to 0.
  EXPECT_EQ(store.GetInt(state::TrialWeaponKey(2)), 1);
  EXPECT_EQ(store.GetInt(state::keys::TrialWeaponDone, -1), 0);
  // Weapon 0 carries no trial and is never taken back.
  EXPECT_EQ(store.GetInt(state::WeaponKey(0)), 1);
}

TEST_F(ShopTest, TheInfoCardLeavesAndReturnsWithThePictureOfTheWeaponShownWhenItsWaitEnds) {
  Load();
  eng::PositionTween& card = *On<eng::PositionTween>("Canvas/Card");
  shop->weaponsInfo = {eng::AssetId{"sprite", "i0"}, eng::AssetId{"sprite", "i1"}, eng::AssetId{"sprite", "i2"}};
  // Lets the card change begun by the start finish, so that only the two runs below move the card.
  RunGame(0.6);
  shop->NavigateWeapong(true);
  EXPECT_TRUE(card.IsPlaying());
  RunGame(0.25);
  EXPECT_FLOAT_EQ(card.Progress(), 0);
  // The second run begins 0.25 s into the first, while the first is still waiting. At 0.55 s the
  // first wait has ended and the second has not had its full time.
  shop->NavigateWeapong(true);
  RunGame(0.3);
  // The first run's wait is over: it shows weapon 2, shown by then, not weapon 1.
  EXPECT_EQ(On<eng::Image>("Canvas/Card")->sprite.name, "i2");
  RunGame(0.5);
  EXPECT_EQ(On<eng::Image>("Canvas/Card")->sprite.name, "i2");
  EXPECT_FLOAT_EQ(card.Progress(), 1);
}

}  // namespace
