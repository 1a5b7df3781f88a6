/*
 * Hits the player's body and checks the hit points, who is told and what is shown. ApplyDamage
 * returns whether the hit counted; one that counts lowers the hit points first, then reaches the
 * damage listener, the feedback listener and the pain overlay where these are set. An ignored hit
 * reaches none of them. The fixture connects only the damage listener, so tests that need an
 * overlay or a feedback listener set it before the hit.
 */
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Reflect.h"
#include "platform/shooter/PainFadeOverlay.h"
#include "platform/shooter/PlayerBody.h"
#include "tests/shooter/FeedbackJournal.h"
#include "tests/shooter/ShooterTest.h"

namespace {

using eng::PlayerBody;

// Stands in for the level interface: writes down every hit it is told of.
class HitJournal : public eng::Component, public eng::PlayerDamageListener {
 public:
  std::vector<std::pair<float, float>> hits;  // damage, hit points after the hit
  // The hit points are copied during the call, so the entry shows whether the body had already
  // lowered them when it told the listener.
  void OnPlayerDamaged(PlayerBody& player, float damage) override { hits.emplace_back(damage, player.hitPoints); }
};

REGISTER_COMPONENT(HitJournal, 0) {}

constexpr const char* kOverlay = R"({"name": "Pain Fade", "components": [{"type": "PainFadeOverlay"}]})";

class PlayerBodyTest : public ShooterTest {
 protected:
  void SetUp() override {
    ShooterTest::SetUp();
    player = Spawn(R"({"name": "FPS Player", "components": [{"type": "PlayerBody"}]})");
    body = player->GetComponent<PlayerBody>();
    // The journal lives on an object of its own, so a test can destroy it and keep the player.
    journal = engine->CreateObject("UI Controller")->AddComponent<HitJournal>();
    body->SetDamageListener(journal);
  }
  // Counts overlays in the scene. A template made by MakeTemplate is not among them, so 0 means
  // that no copy was made.
  int Overlays() const { return static_cast<int>(engine->FindComponents<eng::PainFadeOverlay>().size()); }

  eng::SceneObject* player = nullptr;
  PlayerBody* body = nullptr;
  HitJournal* journal = nullptr;
};

struct DamageCase {
  // Above 0 this is the cost of a hit whatever the attack; at 0 the attack itself is the cost.
  float damagePerHit;
  float attack;
  float lost;
};

class DamagePerHitTest : public PlayerBodyTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagePerHitTest, LowersHitPointsAndReportsTheDamage) {
  body->damagePerHit = GetParam().damagePerHit;
  EXPECT_TRUE(body->ApplyDamage(GetParam().attack));
  // The scene text names no hit points, so the body starts from its default of 100.
  EXPECT_FLOAT_EQ(body->hitPoints, 100 - GetParam().lost);
  ASSERT_EQ(journal->hits.size(), 1u);
  EXPECT_FLOAT_EQ(journal->hits[0].first, GetParam().lost);
  EXPECT_FLOAT_EQ(journal->hits[0].second, 100 - GetParam().lost);  // told after the hit points dropped
}

INSTANTIATE_TEST_SUITE_P(Table, DamagePerHitTest,
                         ::testing::Values(DamageCase{5, 30, 5},    // the game's fixed cost per hit
                                           DamageCase{5, 2, 5},     // whatever the attacker dealt
                                           DamageCase{0, 30, 30}),  // no fixed cost: the attacker's damage
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PlayerBodyTest, HitsCountUntilBelowOneHitPointThenAreIgnored) {
  body->damagePerHit = 5;
  int accepted = 0;
  // A counted hit adds 1. At 5 each, 100 hit points last for 20 hits, and the remaining five find
  // 0 and are refused.
  for (int i = 0; i < 25; ++i) accepted += body->ApplyDamage(50);
  EXPECT_EQ(accepted, 20);
  EXPECT_FLOAT_EQ(body->hitPoints, 0);
  ASSERT_EQ(journal->hits.size(), 20u);
  EXPECT_FLOAT_EQ(journal->hits[18].second, 5);  // the nineteenth hit leaves 5
}

struct IgnoredCase {
  const char* name;
  bool invulnerable;
  bool restarting;
  // The limit is one hit point, not zero: at 0.5 the body still has some left, yet ignores the
  // hit.
  float hitPoints;
};

class IgnoredHitTest : public PlayerBodyTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredHitTest, ChangesNothingAndTellsNoOne) {
  // With a template set, a hit that counted would show an overlay; without one, the check for no
  // overlays would prove nothing.
  body->painFadeOverlay = MakeTemplate(kOverlay);
  body->invulnerable = GetParam().invulnerable;
  body->restarting = GetParam().restarting;
  body->hitPoints = GetParam().hitPoints;
  EXPECT_FALSE(body->ApplyDamage(10));
  EXPECT_FLOAT_EQ(body->hitPoints, GetParam().hitPoints);
  EXPECT_TRUE(journal->hits.empty());
  EXPECT_EQ(Overlays(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, IgnoredHitTest,
                         ::testing::Values(IgnoredCase{"Invulnerable", true, false, 100},
                                           IgnoredCase{"Restarting", false, true, 100},
                                           IgnoredCase{"BelowOneHitPoint", false, false, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The feedback listener hears of each hit the player takes, with where it came from when that is known,
// and of none that is ignored.
TEST_F(PlayerBodyTest, FeedbackListenerHearsOfHitsTakenAndWhereFrom) {
  auto* feedback = player->AddComponent<FeedbackJournal>();
  body->SetFeedbackListener(feedback);
  body->damagePerHit = 5;
  // The second argument is the place the hit came from. ApplyDamage has no such argument, so its
  // report must have hasSource false.
  EXPECT_TRUE(body->ApplyDamageFrom(30, {4, 1, -3}));
  EXPECT_TRUE(body->ApplyDamage(30));
  body->invulnerable = true;
  EXPECT_FALSE(body->ApplyDamageFrom(30, {1, 1, 1}));
  ASSERT_EQ(feedback->taken.size(), 2u);
  EXPECT_TRUE(feedback->taken[0].hasSource);
  EXPECT_EQ(feedback->taken[0].from, eng::Vec3(4, 1, -3));
  // The report carries the fixed cost of 5, not the 30 of the attack.
  EXPECT_FLOAT_EQ(feedback->taken[0].damage, 5);
  EXPECT_FALSE(feedback->taken[1].hasSource);
  EXPECT_EQ(journal->hits.size(), 2u) << "the damage listener is told as before";
}

TEST_F(PlayerBodyTest, ListenerThatIsGoneIsNotTold) {
  // The journal's object is gone after the next frame. The body must then give null for its
  // listener instead of a stale pointer, and still take damage.
  engine->Destroy(&journal->Object());
  Frames(1);
  EXPECT_EQ(body->DamageListener(), nullptr);
  EXPECT_TRUE(body->ApplyDamage(10));
  EXPECT_FLOAT_EQ(body->hitPoints, 90);
}

TEST_F(PlayerBodyTest, HitShowsAPainOverlayCopyInThePainColour) {
  body->painFadeOverlay = MakeTemplate(kOverlay);
  body->painColor = {0.7f, 0, 0, 0.6f};
  body->painTexture = {"sprite", "blood"};
  body->ApplyDamage(10);
  // A copy is named after its template with "(Clone)" added, which tells the two apart.
  eng::SceneObject* copy = engine->Find("Pain Fade(Clone)");
  ASSERT_NE(copy, nullptr);
  auto* overlay = copy->GetComponent<eng::PainFadeOverlay>();
  RunFor(0.3);  // the whole fade-in
  EXPECT_EQ(overlay->Tint(), (eng::Color{0.7f, 0, 0, 0.6f}));
  EXPECT_EQ(overlay->Texture(), (eng::AssetId{"sprite", "blood"}));

  // With a pain time of 0 a hit adds no overlay. The one from the first hit is still in its hold,
  // so the count stays at 1.
  body->hitPainSeconds = 0;
  body->ApplyDamage(10);
  EXPECT_EQ(Overlays(), 1);
}

TEST_F(PlayerBodyTest, PainTemplateWithoutOverlayIsAnErrorAndLeavesNoCopy) {
  body->painFadeOverlay = MakeTemplate(R"({"name": "Not An Overlay"})");
  // The copy has to be made before its missing component is noticed, so failure means null, one
  // logged error and removal of the copy by the next frame.
  EXPECT_EQ(body->ShowPainFade(1), nullptr);
  EXPECT_EQ(eng::Log::Count("the pain-fade template has no PainFadeOverlay"), 1);
  Frames(1);
  EXPECT_EQ(engine->Find("Not An Overlay(Clone)"), nullptr);
}

TEST_F(PlayerBodyTest, SceneFileSetsEveryField) {
  // The values differ from the defaults seen in the tests above, such as 100 hit points and no
  // fixed cost, so a field that is not read from the scene text shows up.
  eng::SceneObject* other = Spawn(R"({"name": "Player 2", "components": [{"type": "PlayerBody",
      "hitPoints": 80, "invulnerable": true, "restarting": true, "damagePerHit": 5,
      "painTexture": "sprite:pain", "painColor": [1, 0, 0, 0.25], "painFadeOverlay": "$Crate",
      "hitPainSeconds": 0.5, "bulletTimeScale": 0.2}]})");
  ASSERT_NE(other, nullptr);
  const PlayerBody& p = *other->GetComponent<PlayerBody>();
  EXPECT_FLOAT_EQ(p.hitPoints, 80);
  EXPECT_TRUE(p.invulnerable);
  EXPECT_TRUE(p.restarting);
  EXPECT_FLOAT_EQ(p.damagePerHit, 5);
  EXPECT_EQ(p.painTexture, (eng::AssetId{"sprite", "pain"}));
  EXPECT_EQ(p.painColor, (eng::Color{1, 0, 0, 0.25f}));
  // The text names a template with "$"; a true reference means that the name was resolved.
  EXPECT_TRUE(p.painFadeOverlay);
  EXPECT_FLOAT_EQ(p.hitPainSeconds, 0.5f);
  EXPECT_DOUBLE_EQ(p.bulletTimeScale, 0.2);
}

}  // namespace
