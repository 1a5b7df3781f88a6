/*
 * Drives a capsule character over floors, walls, steps, ramps and under a ceiling, then checks
 * where it ends up and what it reports. The fixture lays a floor at y = 0, and Character() pairs a
 * controller with a FallingWalker, which turns speed, gravity and jumps into one Move per fixed
 * step and keeps tallies. Tests advance by steps of 0.02 s. Positions refer to the middle of the
 * capsule, so a character standing on the floor is at y = 1 + skinWidth.
 */
#include <cmath>

#include "platform/engine/Reflect.h"
#include "tests/physics/PhysicsFixture.h"

namespace {

using eng::CharacterController;
using eng::Vec3;

// Walks at a steady ground speed and falls under gravity, as a player walker would.
class FallingWalker : public eng::Component {
 public:
  Vec3 speed{0, 0, 0};
  float jump = 0;  // take-off speed of one jump, at the next step on the ground
  float fall = 0;
  int airborneSteps = 0;
  float highest = -1e9f;
  // Fall speed builds up only while the last Move left the controller in the air. On the ground it
  // is 0, so no downward movement is sent and staying down is up to the controller. The tallies
  // are taken after Move and so describe the position just reached.
  void OnFixedUpdate() override {
    auto* controller = Object().GetComponent<CharacterController>();
    const float dt = static_cast<float>(eng::Time::FixedDeltaTime());
    fall = controller->IsGrounded() ? 0 : fall - 9.81f * dt;
    // The jump is used up at take-off; left set, it would fire again at every landing.
    if (controller->IsGrounded() && jump > 0) fall = jump, jump = 0;
    controller->Move(Vec3(speed.x, fall, speed.z) * dt);
    airborneSteps += !controller->IsGrounded();
    highest = std::max(highest, transform().Position().y);
  }
};
REGISTER_COMPONENT(FallingWalker, 0) {}

class ControllerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));  // top at y = 0
  }
  // A 2 m tall, 0.5 m radius character whose feet start `lift` above the floor.
  CharacterController* Character(Vec3 speed, float lift = 0.5f) {
    eng::SceneObject* o = engine->CreateObject("Player");
    // The transform is the middle of the capsule, 1 m above its feet.
    o->transform().localPosition = Vec3(0, 1 + lift, 0);
    auto* controller = o->AddComponent<CharacterController>();
    o->AddComponent<FallingWalker>()->speed = speed;
    return controller;
  }
  Vec3 At(CharacterController* c) { return c->transform().Position(); }
};

TEST_F(ControllerTest, FallsAndStandsOnTheGround) {
  CharacterController* player = Character(Vec3(0));
  // Step n falls n * 0.0039 m, so 10 steps cover about 0.22 m of the 0.5 m drop; the floor is
  // reached after about 16.
  Steps(10);
  EXPECT_FALSE(player->IsGrounded());
  Steps(40);
  ASSERT_TRUE(player->IsGrounded());
  EXPECT_NEAR(At(player).y, 1 + player->skinWidth, 2e-3);
  const float standing = At(player).y;
  Steps(100);
  EXPECT_TRUE(player->IsGrounded());
  EXPECT_NEAR(At(player).y, standing, 1e-4);
  EXPECT_TRUE(player->TouchedSides() & CharacterController::kBelow);
}

TEST_F(ControllerTest, StopsAtAWallAndSlidesAlongIt) {
  Box("Wall", Vec3(3.5f, 2, 0), Vec3(1, 4, 40));  // its face at x = 3
  CharacterController* straight = Character(Vec3(3, 0, 0));
  Steps(150);
  EXPECT_NEAR(At(straight).x, 3 - 0.5f - straight->skinWidth, 0.02);
  EXPECT_TRUE(straight->TouchedSides() & CharacterController::kSides);
  EXPECT_TRUE(straight->IsGrounded());

  CharacterController* slanted = Character(Vec3(3, 0, 3));
  // Starts 10 m away along z and ends near z = -4, clear of the first character, which still
  // stands at the wall near z = 0.
  slanted->transform().localPosition = Vec3(0, 1, -10);
  Steps(100);  // 2 s
  EXPECT_NEAR(At(slanted).x, 3 - 0.5f - slanted->skinWidth, 0.02);
  EXPECT_NEAR(At(slanted).z, -10 + 6, 0.3);  // the wall does not hold it back along z
}

struct Obstacle {
  const char* name;
  float stepHeight;   // a block from x = 2 on, this tall; or, when 0,
  float rampDegrees;  // a ramp rising from x = 2
  bool climbs;
};

// GoogleTest finds this overload by argument lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Obstacle& o, std::ostream* os) { *os << o.name; }

class ObstacleTest : public ControllerTest, public ::testing::WithParamInterface<Obstacle> {};

TEST_P(ObstacleTest, ClimbsLowStepsAndGentleSlopesOnly) {
  const Obstacle& o = GetParam();
  if (o.stepHeight > 0) {
    Box("Obstacle", Vec3(7, o.stepHeight / 2, 0), Vec3(10, o.stepHeight, 4));
  } else {
    eng::SceneObject* ramp = Box("Obstacle", Vec3(0), Vec3(8, 0.2f, 4));
    const eng::Quat tilt = glm::angleAxis(glm::radians(o.rampDegrees), Vec3(0, 0, 1));
    ramp->transform().localRotation = tilt;
    // The offset turns with the ramp: half its length and half its thickness bring the upper edge
    // of its low end to (2, 0, 0) at any angle.
    ramp->transform().localPosition = Vec3(2, 0, 0) + tilt * Vec3(4, -0.1f, 0);  // top surface starts at x = 2
  }
  CharacterController* player = Character(Vec3(2, 0, 0), 0);
  Steps(150);  // 3 s at 2 m/s: 6 m of walking
  const Vec3 at = At(player);
  if (!o.climbs) {
    // The capsule is 0.5 m in radius, so when blocked its middle stays short of the obstacle's
    // start, and its height shows that it did not creep up.
    EXPECT_LT(at.x, 2);
    EXPECT_NEAR(at.y, 1 + player->skinWidth, 0.02);
  } else if (o.stepHeight > 0) {
    EXPECT_NEAR(at.x, 6, 0.2);
    EXPECT_NEAR(at.y, 1 + o.stepHeight + player->skinWidth, 0.02);
  } else {
    EXPECT_GT(at.x, 5);
    // A lower bound, not the exact height: at x = 5 on the 25 degree ramp it asks for more than 1
    // + 2.5 * 0.466 = 2.17.
    EXPECT_GT(at.y, 1 + (at.x - 2.5f) * std::tan(glm::radians(o.rampDegrees)));
  }
  EXPECT_TRUE(player->IsGrounded());
}

INSTANTIATE_TEST_SUITE_P(Obstacles, ObstacleTest,
                         ::testing::Values(Obstacle{"LowStep", 0.2f, 0, true}, Obstacle{"HighStep", 0.6f, 0, false},
                                           Obstacle{"GentleRamp", 0, 25, true}, Obstacle{"SteepRamp", 0, 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, JumpsAndLandsAgain) {
  CharacterController* player = Character(Vec3(0));
  Steps(60);
  auto* walker = player->Object().GetComponent<FallingWalker>();
  walker->airborneSteps = 0;
  // Drops what the first fall recorded, so both tallies belong to the jump alone.
  walker->highest = At(player).y;
  walker->jump = 5;
  Steps(100);
  EXPECT_TRUE(player->IsGrounded());
  // The formula gives 1.27 m. Stepping gives about 1.32 m, since the first step rises at the full
  // 5 m/s before gravity counts; the tolerance covers the difference.
  EXPECT_NEAR(walker->highest - (1 + player->skinWidth), 5 * 5 / (2 * 9.81f), 0.1);  // v² / 2g
  EXPECT_NEAR(walker->airborneSteps, 2 * 5 / 9.81f / 0.02f, 3);                      // 2v / g
}

TEST_F(ControllerTest, HeadHitsTheCeiling) {
  Box("Ceiling", Vec3(0, 2.5f, 0), Vec3(4, 0.2f, 4));  // underside at 2.4: 0.4 m above the head
  CharacterController* player = Character(Vec3(0));
  Steps(60);
  auto* walker = player->Object().GetComponent<FallingWalker>();
  walker->highest = At(player).y;
  walker->jump = 5;
  // Sides are gathered after every step because a single reading at the end could miss the
  // ceiling. The walker does not lose its upward speed on impact: it keeps pushing up for about 26
  // steps and is falling again by the 30th.
  unsigned touched = 0;
  for (int i = 0; i < 30; ++i) {
    Steps(1);
    touched |= player->TouchedSides();
  }
  EXPECT_TRUE(touched & CharacterController::kAbove);
  EXPECT_NEAR(walker->highest, 2.4f - 1 - player->skinWidth, 0.02);
}

TEST_F(ControllerTest, StaysOnTheGroundWalkingDownALowStep) {
  Box("Platform", Vec3(-8, 0.1f, 0), Vec3(20, 0.2f, 4));  // from x = -18 to 2, 0.2 m high
  CharacterController* player = Character(Vec3(2, 0, 0), 0.2f);
  // Gets it to about x = 1.2, still on the platform, so the tally below starts before the edge.
  Steps(30);
  ASSERT_TRUE(player->IsGrounded());
  auto* walker = player->Object().GetComponent<FallingWalker>();
  walker->airborneSteps = 0;
  Steps(120);  // walks off the edge at x = 2 on the way to x = 5.4
  // The walker sends purely level movement while grounded, so the 0.2 m descent has to come from
  // the controller, without one step reported as airborne.
  EXPECT_EQ(walker->airborneSteps, 0);
  EXPECT_NEAR(At(player).y, 1 + player->skinWidth, 0.02);
  EXPECT_GT(At(player).x, 5);
}

TEST_F(ControllerTest, IsPushedOutOfWhatMovedIntoIt) {
  CharacterController* player = Character(Vec3(0));
  Steps(60);
  ASSERT_TRUE(player->IsGrounded());
  Box("Crate", Vec3(0.9f, 1, 0), Vec3(1, 2, 1));  // its face at x = 0.4 cuts 0.1 m into the capsule
  // The walker's speed is 0, so any sideways movement comes from the controller resolving the
  // overlap.
  Steps(5);
  EXPECT_NEAR(At(player).x, 0.4f - 0.5f, 0.02);
  EXPECT_TRUE(player->IsGrounded());
}

TEST_F(ControllerTest, DynamicBodiesAndTriggersDoNotBlockIt) {
  Box("Zone", Vec3(2, 1, 0), Vec3(1, 2, 4), true);
  eng::SceneObject* crate = Box("Crate", Vec3(4, 0.25f, 0), Vec3(0.5f));
  MakeDynamic(crate);
  CharacterController* player = Character(Vec3(2, 0, 0), 0);
  Steps(150);
  // Unhindered it would cover 6 m, through the zone at x = 2 and the crate at x = 4. The zone
  // still has to report the visit, exactly once.
  EXPECT_GT(At(player).x, 5.5f);
  EXPECT_EQ(engine->Find("Zone")->GetComponent<ReportLog>()->Count("enter"), 1);
}

TEST_F(ControllerTest, MovingAnInactiveControllerIsAnError) {
  CharacterController* player = Character(Vec3(0));
  player->SetEnabled(false);
  // The refused call returns no touched sides and logs one error that names the object.
  EXPECT_EQ(player->Move(Vec3(1, 0, 0)), CharacterController::kNone);
  EXPECT_EQ(eng::Log::Count("CharacterController.Move on \"Player\", which is not active"), 1);
}

}  // namespace
