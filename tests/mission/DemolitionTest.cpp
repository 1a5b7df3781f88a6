/*
 * Plays the bomb mission of level 8: two presses plant bombs at two points, and two detonations
 * blow them up and win the level. PlaceBombHere only starts the planting; the bomb lies there some
 * time later, so the tests must let time run before they look for it. DestroyBase shows the blast
 * and removes the bomb at once and counts as a kill, while the ammo dumps and blast cameras
 * disappear later. The kill count therefore links the detonations to both the choice of blast and
 * the completion of the level.
 */
#include <vector>

#include "platform/ui/Button.h"
#include "tests/mission/LevelTest.h"

namespace {

class DemolitionTest : public LevelTest {
 protected:
  // With the default target of 2 the two detonations alone complete the level; tests that need a
  // kill to spare pass 3.
  void StartLevel8(int target = 2) {
    StartLevel(8, [target](GameManager& g) { g.enemiesToKill = target; });
    Object("Canvas/Controls")->SetActive(true);  // the opening is over: the controls are up
  }
  // Where the placed bombs lie.
  std::vector<eng::Vec3> PlacedBombs() const {
    // Bombs already marked for destruction are skipped, so a detonated bomb is missing from the
    // list at once, without a frame in between. The tests index the list in the order of planting.
    std::vector<eng::Vec3> at;
    for (const auto& o : engine->Objects())
      if (o->Name() == "BombPlant(Clone)" && !o->IsDestroyRequested()) at.push_back(o->transform().Position());
    return at;
  }
  // The two seconds after each press outlast the planting, which is done within 1.6 s, so the
  // second press never overlaps the first.
  void PlantBoth() {
    gm->PlaceBombHere();
    RunFor(2);
    gm->PlaceBombHere();
    RunFor(2);
  }
  eng::Button& BombButton() const { return On<eng::Button>("Canvas/Controls/Place Bomb"); }
  eng::Button& DetonateButton() const { return On<eng::Button>("Canvas/Controls/Detonate"); }
};

TEST_F(DemolitionTest, FirstBombIsPlantedAtTheFirstPointAndBriefs) {
  StartLevel8();
  BombButton().interactable = true;  // the player stands in a bomb zone
  gm->PlaceBombHere();
  EXPECT_TRUE(Shown("Planting"));
  EXPECT_FALSE(BombButton().interactable);
  EXPECT_TRUE(PlacedBombs().empty());
  RunFor(1.6);
  ASSERT_EQ(PlacedBombs().size(), 1u);
  EXPECT_EQ(PlacedBombs()[0], eng::Vec3(5, 0, 2));
  EXPECT_FALSE(Shown("Planting"));
  EXPECT_TRUE(Shown("Canvas/Briefing"));
  EXPECT_EQ(Events().afterDeath, 1);
  EXPECT_EQ(Events().escaped, 0);
}

TEST_F(DemolitionTest, SecondBombSwapsTheButtonsAndIsPlantedAtTheSecondPoint) {
  StartLevel8();
  gm->PlaceBombHere();
  RunFor(2);
  gm->PlaceBombHere();
  EXPECT_FALSE(Shown("Canvas/Controls/Place Bomb"));
  EXPECT_TRUE(Shown("Canvas/Controls/Detonate"));
  EXPECT_FALSE(DetonateButton().interactable);
  EXPECT_TRUE(Shown("Canvas/Empty PopUp"));
  RunFor(1.6);
  ASSERT_EQ(PlacedBombs().size(), 2u);
  EXPECT_EQ(PlacedBombs()[1], eng::Vec3(-5, 0, 7));
  // The first bomb raises the after-death event and the second the escape event; the earlier count
  // must stay at 1.
  EXPECT_EQ(Events().escaped, 1);
  EXPECT_EQ(Events().afterDeath, 1);
}

TEST_F(DemolitionTest, TwoDetonationsShowBothBlastsAndCompleteTheLevel) {
  StartLevel8();
  PlantBoth();
  DetonateButton().interactable = true;  // the player reached the safe spot
  gm->DestroyBase();
  EXPECT_FALSE(gm->level8bool);
  EXPECT_EQ(gm->currentlyKilledEnemies, 1);
  EXPECT_EQ(PlacedBombs().size(), 1u);
  EXPECT_TRUE(Shown("Explosion A"));
  EXPECT_TRUE(Shown("Blast Cam A"));
  EXPECT_FALSE(Shown("Explosion B"));
  gm->DestroyBase();
  EXPECT_EQ(gm->currentlyKilledEnemies, 2);
  EXPECT_TRUE(PlacedBombs().empty());
  EXPECT_TRUE(Shown("Explosion B"));
  EXPECT_TRUE(Shown("Blast Cam B"));
  EXPECT_EQ(LogLines("LevelComplete"), 1);
  // The dumps and cameras are hidden with a delay, so they are checked only after this wait.
  RunFor(2.1);
  EXPECT_FALSE(Shown("Ammo Dump A"));
  EXPECT_FALSE(Shown("Ammo Dump B"));
  EXPECT_FALSE(Shown("Blast Cam A"));
  EXPECT_FALSE(Shown("Blast Cam B"));
}

TEST_F(DemolitionTest, BlastIsPickedByTheWholeKillCount) {
  StartLevel8(3);
  PlantBoth();
  Kill(1);  // a soldier
  // The blast's index is the new kill count less one. The soldier made the count 1, this
  // detonation makes it 2, so entry 1, the second blast, is shown and the first is passed over.
  gm->DestroyBase();
  EXPECT_FALSE(Shown("Explosion A"));
  EXPECT_TRUE(Shown("Explosion B"));
  EXPECT_EQ(PlacedBombs().size(), 1u);
  gm->DestroyBase();
  EXPECT_EQ(gm->currentlyKilledEnemies, 3);
  EXPECT_FALSE(Shown("Explosion A"));
  EXPECT_EQ(PlacedBombs().size(), 1u);  // the third press shows no blast and removes nothing
  EXPECT_EQ(LogLines("LevelComplete"), 1);
}

TEST_F(DemolitionTest, ThirdPressOnlyCounts) {
  StartLevel8();
  PlantBoth();
  gm->PlaceBombHere();
  RunFor(2);
  EXPECT_EQ(gm->bombCount, 3);
  EXPECT_EQ(PlacedBombs().size(), 2u);
  EXPECT_EQ(Events().escaped, 1);
}

TEST_F(DemolitionTest, QuickSecondPressPlantsAnExtraBombAtTheSecondPoint) {
  StartLevel8();
  gm->PlaceBombHere();
  // Half a second is inside the first planting. Two presses then leave three bombs, two of them at
  // the second point, and the escape event comes twice.
  RunFor(0.5);
  gm->PlaceBombHere();
  RunFor(3);
  const auto bombs = PlacedBombs();
  ASSERT_EQ(bombs.size(), 3u);
  EXPECT_EQ(std::count(bombs.begin(), bombs.end(), eng::Vec3(-5, 0, 7)), 2);
  EXPECT_EQ(Events().escaped, 2);
}

TEST_F(DemolitionTest, DetonationBeforeAnyBombLiesStillBlasts) {
  StartLevel8();
  gm->DestroyBase();
  EXPECT_TRUE(Shown("Explosion A"));
  EXPECT_TRUE(Shown("Blast Cam A"));
}

TEST_F(DemolitionTest, ShortSceneListsAreReportedAndSkipped) {
  // Entries are numbered from 0, so a list of one has no entry 1, and the empty ammo list lacks
  // entry 0 as well. A missing entry is logged and left out, and the rest of the step still
  // happens: both detonations count as kills and the first camera is hidden again.
  StartLevel(8, [this](GameManager& g) {
    g.enemiesToKill = 3;
    g.bombDropPoint = {eng::ObjectRef(Object("Drop A"))};
    g.bombExplosion = {eng::ObjectRef(Object("Explosion A"))};
    g.blastCam = {eng::ObjectRef(Object("Blast Cam A"))};
    g.destroyedAmmo = {};
  });
  PlantBoth();
  EXPECT_EQ(PlacedBombs().size(), 1u);
  EXPECT_EQ(LogLines("GameManager on \"Mission/GameManager\": \"bombDropPoint\" has no entry 1 (it holds 1); skipped"), 1);
  gm->DestroyBase();
  gm->DestroyBase();
  RunFor(2.1);
  EXPECT_EQ(LogLines("GameManager on \"Mission/GameManager\": \"bombExplosion\" has no entry 1 (it holds 1); skipped"), 1);
  EXPECT_EQ(LogLines("GameManager on \"Mission/GameManager\": \"destroyedAmmo\" has no entry 0 (it holds 0); skipped"), 1);
  EXPECT_FALSE(Shown("Blast Cam A"));
  EXPECT_EQ(gm->currentlyKilledEnemies, 2);
}

}  // namespace
