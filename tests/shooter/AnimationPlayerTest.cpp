/*
 * Checks that an AnimationPlayer moves its object along keyed clips, blends between poses, follows
 * the game clock and reads its clips from JSON. The fixture spawns a helicopter with a one-way
 * flight and a looping sway; a test starts a clip, runs for some time and compares the object's
 * local position and rotation with hand-worked values. A second group spawns objects with one
 * broken clip list each and expects the spawn to fail with a precise message.
 */
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/engine/AnimationPlayer.h"
#include "platform/engine/TypeInfo.h"
#include "tests/shooter/ShooterTest.h"

namespace {

using eng::AnimationPlayer;
using eng::Vec3;

// A flight: 40 units east turning to face east over 4 s, then 60 units up by 10 s. And a looping sway.
constexpr const char* kHelicopter = R"({"name": "Helicopter", "components": [{"type": "AnimationPlayer", "clips": [
    {"name": "MoveVehicle", "length": 10, "keys": [
      {"t": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]},
      {"t": 4, "position": [40, 0, 0], "rotation": [0, 90, 0]},
      {"t": 10, "position": [40, 60, 0]}]},
    {"name": "Sway", "loop": true, "length": 2, "keys": [
      {"t": 0, "rotation": [0, 0, 0]}, {"t": 1, "rotation": [0, 90, 0]}, {"t": 2, "rotation": [0, 0, 0]}]}]}]})";

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between the two, so this limit allows about half a degree.
bool SameRotation(const eng::Quat& a, const eng::Quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }
eng::Quat AroundY(float degrees) { return eng::EulerDegrees(Vec3(0, degrees, 0)); }

class AnimationPlayerTest : public ShooterTest {
 protected:
  void SetUp() override {
    ShooterTest::SetUp();
    heli = Spawn(kHelicopter);
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs with a null
    // player.
    ASSERT_NE(heli, nullptr);
    player = heli->GetComponent<AnimationPlayer>();
  }
  Vec3 Position() const { return heli->transform().localPosition; }
  eng::Quat Rotation() const { return heli->transform().localRotation; }

  eng::SceneObject* heli = nullptr;
  AnimationPlayer* player = nullptr;
};

struct SampleCase {
  double seconds;
  Vec3 position;
  float yaw;
  bool playing;
};

class ClipSampleTest : public AnimationPlayerTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(ClipSampleTest, InterpolatesBetweenKeysAndHoldsTheLastPose) {
  player->Play("MoveVehicle");
  RunFor(GetParam().seconds);
  const Vec3 p = Position();
  EXPECT_NEAR(p.x, GetParam().position.x, 1e-3);
  EXPECT_NEAR(p.y, GetParam().position.y, 1e-3);
  EXPECT_NEAR(p.z, GetParam().position.z, 1e-3);
  EXPECT_TRUE(SameRotation(Rotation(), AroundY(GetParam().yaw)));
  EXPECT_EQ(player->IsPlaying("MoveVehicle"), GetParam().playing);
}

// Values are linear between the keys around the time. At 1 s a quarter of the first leg is done: x
// = 10 and a yaw of 22.5. At 7 s half of the second leg is done: y = 60 * 3 / 6 = 30. At 12 s the
// clip is past its 10 s, so the last pose stays and the player reports that it has stopped.
INSTANTIATE_TEST_SUITE_P(Table, ClipSampleTest,
                         ::testing::Values(SampleCase{0, {0, 0, 0}, 0, true}, SampleCase{1, {10, 0, 0}, 22.5f, true},
                                           SampleCase{2, {20, 0, 0}, 45, true},
                                           SampleCase{7, {40, 30, 0}, 90, true},  // rotation holds its last key
                                           SampleCase{12, {40, 60, 0}, 90, false}),
                         [](const auto& info) { return "At" + std::to_string(static_cast<int>(info.param.seconds)); });

TEST_F(AnimationPlayerTest, LoopingClipWrapsAndKeepsPlaying) {
  player->Play("Sway");
  // In a loop of 2 s this is 0.5 s into the second round, halfway from 0 to 90 degrees.
  RunFor(2.5);
  EXPECT_TRUE(SameRotation(Rotation(), AroundY(45)));
  EXPECT_TRUE(player->IsPlaying("Sway"));
  EXPECT_NEAR(player->ClipTime(), 0.5f, 1e-3);
  EXPECT_EQ(Position(), Vec3(0));  // a rotation-only clip leaves the position alone
}

TEST_F(AnimationPlayerTest, CrossFadeBlendsFromThePoseItHadThen) {
  heli->transform().localPosition = Vec3(100, 0, 0);
  player->CrossFade("MoveVehicle", 1);
  // The fade starts with no weight on the clip, so the object must not jump to x = 0.
  EXPECT_EQ(Position(), Vec3(100, 0, 0));
  RunFor(0.5);
  EXPECT_NEAR(Position().x, (100 + 5) / 2.0, 1e-3);  // halfway between the old pose and the clip at 0.5 s
  RunFor(0.5);
  // The fade is over after its 1 s. The clip ran along underneath, so it now stands at 1 s and not
  // at its start.
  EXPECT_NEAR(Position().x, 10, 1e-3);
  RunFor(1);
  EXPECT_NEAR(Position().x, 20, 1e-3);
}

TEST_F(AnimationPlayerTest, CrossFadeOrPlayOfThePlayingClipEveryFrameKeepsItGoing) {
  player->Play("MoveVehicle");
  RunFor(2);
  // Game code may ask for the same clip in each frame. The 30 frames add half a second to the 2 s,
  // which gives x = 25; a restart would leave the object near x = 0.
  for (int i = 0; i < 30; ++i) {
    player->CrossFade("MoveVehicle", 0.5f);
    player->Play("MoveVehicle");
    Frames(1);
  }
  EXPECT_NEAR(Position().x, 25, 1e-3);
}

TEST_F(AnimationPlayerTest, FollowsTheGameClockTimesItsSpeed) {
  player->Play("MoveVehicle");
  eng::Time::SetTimeScale(0);
  RunFor(1);
  EXPECT_FLOAT_EQ(player->ClipTime(), 0);
  eng::Time::SetTimeScale(0.5);
  player->speed = 2;
  RunFor(1);
  // One real second at time scale 0.5 and speed 2 makes exactly one second of clip time.
  EXPECT_NEAR(player->ClipTime(), 1, 1e-4);
}

TEST_F(AnimationPlayerTest, StopKeepsThePoseAndAnEndedClipPlaysAgainFromItsStart) {
  player->Play("MoveVehicle");
  RunFor(1);
  player->Stop();
  RunFor(1);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_NEAR(Position().x, 10, 1e-3);
  player->Play("MoveVehicle");
  // No frame has run since Play, so Play itself must put the object on the first key.
  EXPECT_EQ(Position(), Vec3(0));
}

TEST_F(AnimationPlayerTest, UnknownClipIsAnErrorAndChangesNothing) {
  player->Play("Sway");
  player->CrossFade("Hover", 1);
  // Spawned objects carry the suffix (Clone), which therefore belongs in the expected message.
  EXPECT_EQ(eng::Log::Count("AnimationPlayer on \"Helicopter(Clone)\": no clip \"Hover\""), 1);
  EXPECT_TRUE(player->IsPlaying("Sway"));
}

TEST_F(AnimationPlayerTest, ClipsComeFromTheSceneFile) {
  ASSERT_EQ(player->clips.size(), 2u);
  const eng::AnimationClip* move = player->FindClip("MoveVehicle");
  ASSERT_NE(move, nullptr);
  EXPECT_FLOAT_EQ(move->length, 10);
  EXPECT_FALSE(move->loop);
  EXPECT_EQ(move->positionKeys.size(), 3u);
  // The key at 10 s gives no rotation, so the two tracks differ in length.
  EXPECT_EQ(move->rotationKeys.size(), 2u);
  EXPECT_TRUE(player->FindClip("Sway")->loop);

  eng::SceneObject* hostage = Spawn(R"({"name": "Hostage", "components": [{"type": "AnimationPlayer",
      "speed": 1.5, "clips": [{"name": "walk",
        "keys": [{"t": 0, "position": [0, 0, 0]}, {"t": 0.8, "position": [0, 0.1, 0]}]}]}]})");
  ASSERT_NE(hostage, nullptr);
  const auto* walk = hostage->GetComponent<AnimationPlayer>();
  EXPECT_FLOAT_EQ(walk->speed, 1.5f);
  EXPECT_FLOAT_EQ(walk->clips[0].length, 0.8f);  // the last key's time when no length is given

  // What the scenario runner reads.
  const eng::Value names = player->Type().Field("clips")->get(*player);
  ASSERT_TRUE(names.IsList());
  // Seen through reflection, the clips read as a list of their names, in file order.
  EXPECT_EQ(names.AsList()[1].AsString(), "Sway");
  player->Play("Sway");
  EXPECT_EQ(player->Type().Field("playing")->get(*player).AsString(), "Sway");
}

// The clips text is pasted into the JSON of a component, and the error text must appear in exactly
// one log entry.
struct BrokenClipCase {
  const char* clips;
  const char* error;
};

class BrokenClipTest : public ShooterTest, public ::testing::WithParamInterface<BrokenClipCase> {};

TEST_P(BrokenClipTest, IsALoadErrorNamingTheClipAndKey) {
  const std::string json = std::string(R"({"name": "Heli", "components": [{"type": "AnimationPlayer", "clips": )") +
                           GetParam().clips + "}]}";
  EXPECT_EQ(Spawn(json), nullptr);
  EXPECT_EQ(eng::Log::Count(GetParam().error), 1)
      << "log: " << (eng::Log::Captured().empty() ? "" : eng::Log::Captured()[0].text);
  // The search includes inactive objects, so a half-built one left behind would be found as well.
  EXPECT_EQ(engine->FindIncludingInactive("Heli"), nullptr);
}

// Each entry breaks one rule, and the message must name the place, counted from 0. The misspelt
// "lenght" is deliberate, as an unknown key is that case's subject. In the looping case the only
// key is at 0 and no length is given, so the length comes out as 0 and there is nothing to wrap
// around.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenClipTest,
    ::testing::Values(
        BrokenClipCase{R"({"name": "A"})", R"(field "AnimationPlayer.clips": expected a list of clips)"},
        BrokenClipCase{R"([{"keys": [{"t": 0, "position": [0, 0, 0]}]}])",
                       R"(field "AnimationPlayer.clips[0]": a clip needs a "name")"},
        BrokenClipCase{R"([{"name": "A", "lenght": 3, "keys": [{"t": 0, "position": [0, 0, 0]}]}])",
                       R"(field "AnimationPlayer.clips[0]": unknown key "lenght" in a clip)"},
        BrokenClipCase{R"([{"name": "A"}])", R"(field "AnimationPlayer.clips[0]": clip "A" needs a list of "keys")"},
        BrokenClipCase{R"([{"name": "A", "keys": [{"t": 0}]}])",
                       R"(field "AnimationPlayer.clips[0].keys[0]": a key needs a "position", a "rotation" or both)"},
        BrokenClipCase{R"([{"name": "A", "keys": [{"t": 0, "position": [0, 0]}]}])",
                       R"(field "AnimationPlayer.clips[0].keys[0].position": expected [x, y, z])"},
        BrokenClipCase{R"([{"name": "A", "keys": [{"t": 2, "position": [0, 0, 0]}, {"t": 1, "position": [1, 0, 0]}]}])",
                       R"(field "AnimationPlayer.clips[0].keys[1].t": time 1 comes before the key ahead of it (2))"},
        BrokenClipCase{R"([{"name": "A", "length": 3, "keys": [{"t": 5, "rotation": [0, 0, 0]}]}])",
                       R"(clip "A" has a key at 5 s, past its length of 3 s)"},
        BrokenClipCase{R"([{"name": "A", "loop": true, "keys": [{"t": 0, "position": [0, 0, 0]}]}])",
                       R"(clip "A" loops, so it needs a length above 0)"},
        BrokenClipCase{R"([{"name": "A", "keys": [{"t": 0, "position": [0, 0, 0]}]},
                           {"name": "A", "keys": [{"t": 0, "position": [1, 0, 0]}]}])",
                       R"(field "AnimationPlayer.clips[1]": a second clip called "A")"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
