/*
 * Checks how rigid bodies collide, move, ignore each other and respond to forces. Most scenes are
 * built from boxes and balls that carry a ReportLog, run for a number of 0.02 s steps, and are
 * then judged by the logged reports, by transforms and velocities, or by rays that show where the
 * physics world holds a collider. Changes made through a transform or a body's settings are
 * followed by a step before they are checked.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "tests/physics/PhysicsFixture.h"

namespace {

using eng::Vec3;

class CollisionTest : public PhysicsTest {
 protected:
  // A 10 m wide floor with its top at y = 0.
  eng::SceneObject* Floor() { return Box("Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10)); }
};

TEST_F(CollisionTest, FallingBodyLandsAndCollisionBeginsOnceOnBothSides) {
  eng::SceneObject* floor = Floor();
  eng::SceneObject* ball = Ball("Ball", Vec3(0, 2.5f, 0), 0.5f);
  MakeDynamic(ball);
  // The 2 m drop takes about 0.64 s of these 3 s; the rest lets the ball settle, and resting
  // contact must not report a second begin.
  Steps(150);

  auto* onBall = ball->GetComponent<ReportLog>();
  auto* onFloor = floor->GetComponent<ReportLog>();
  ASSERT_EQ(onBall->Count("begin"), 1);
  ASSERT_EQ(onFloor->Count("begin"), 1);
  // Solid contact must not show up as a trigger report.
  EXPECT_EQ(onBall->Count("enter"), 0);

  const eng::Collision& seenByBall = onBall->First("begin")->collision;
  const eng::Collision& seenByFloor = onFloor->First("begin")->collision;
  EXPECT_EQ(seenByBall.collider, floor->GetComponent<eng::BoxCollider>());
  // The floor has no Rigidbody, so the ball sees a collider without a body, while the floor sees
  // both.
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  EXPECT_EQ(seenByFloor.collider, ball->GetComponent<eng::SphereCollider>());
  EXPECT_EQ(seenByFloor.rigidbody, ball->GetComponent<eng::Rigidbody>());
  // Normals point from the other collider towards the receiver.
  EXPECT_NEAR(seenByBall.normal.y, 1, 1e-3);
  EXPECT_NEAR(seenByFloor.normal.y, -1, 1e-3);
  EXPECT_NEAR(seenByBall.point.y, 0, 0.05);
  // Dropped 2 m: it hits at about sqrt(2 g h) = 6.3 m/s; the floor rushes up at the ball.
  EXPECT_NEAR(seenByBall.relativeVelocity.y, std::sqrt(2 * 9.81f * 2), 0.3);
  EXPECT_NEAR(seenByFloor.relativeVelocity.y, -seenByBall.relativeVelocity.y, 1e-4);
  // The step moved the transform: the ball rests on the floor.
  EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.02);
  EXPECT_NEAR(ball->GetComponent<eng::Rigidbody>()->Velocity().y, 0, 0.05);
}

TEST_F(CollisionTest, CodeMovesStaticAndKinematicBodiesAndTeleportsDynamicOnes) {
  eng::SceneObject* wall = Box("Wall", Vec3(0, 0, 5), Vec3(2));
  eng::SceneObject* lift = Box("Lift", Vec3(3, 0, 5), Vec3(2));
  lift->AddComponent<eng::Rigidbody>()->isKinematic = true;
  eng::SceneObject* ball = Ball("Ball", Vec3(-3, 0, 5), 0.5f);
  MakeDynamic(ball, false);
  // Runs a step at the old places first, so that the moves below act on bodies already in the
  // world.
  Steps(1);

  wall->transform().localPosition = Vec3(0, 0, 20);
  lift->transform().localPosition = Vec3(3, 0, 30);
  ball->transform().localPosition = Vec3(-3, 0, 40);
  Steps(1);
  // Each ray runs along +z in its own lane and should meet the near face at the new place: 20 - 1
  // = 19 for the wall, 30 - 1 = 29 for the lift, 40 - 0.5 = 39.5 for the ball. A collider left
  // behind would be hit near z = 4 instead.
  eng::RaycastHit hit;
  for (auto [name, x, z] :
       {std::tuple{"Wall", 0.0f, 19.0f}, std::tuple{"Lift", 3.0f, 29.0f}, std::tuple{"Ball", -3.0f, 39.5f}}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Physics().Raycast(Vec3(x, 0, 0), Vec3(0, 0, 1), 100, hit));
    EXPECT_EQ(hit.object->Name(), name);
    EXPECT_NEAR(hit.point.z, z, 1e-3);
  }
}

TEST_F(CollisionTest, ChildOfADynamicBodyMovesWithIt) {
  eng::SceneObject* ball = Ball("Ball", Vec3(0, 0, 0), 0.5f);
  MakeDynamic(ball, false)->SetVelocity(Vec3(0, 0, 5));
  // The flag has a collider but no Rigidbody of its own; it is carried by the ball, its parent.
  eng::SceneObject* flag = engine->CreateObject("Flag", ball);
  flag->transform().localPosition = Vec3(0, 3, 0);
  flag->AddComponent<eng::BoxCollider>()->size = Vec3(0.5f);
  Steps(50);  // 1 s at 5 m/s
  eng::RaycastHit hit;
  ASSERT_TRUE(Physics().Raycast(Vec3(0, 10, 5), Vec3(0, -1, 0), 20, hit));
  EXPECT_EQ(hit.object->Name(), "Flag");
  // The ray comes down at z = 5, where the ball has arrived, and meets the top of the flag at 3 +
  // 0.25.
  EXPECT_NEAR(hit.point.y, 3.25f, 1e-3);
}

// The ways to separate a pair: by collider before contact, by collider while already touching, or
// by layer.
enum class Separation { ColliderPair, ColliderPairWhileResting, Layers };

class IgnoreTest : public CollisionTest, public ::testing::WithParamInterface<Separation> {};

TEST_P(IgnoreTest, IgnoredPairsPassThroughEachOther) {
  eng::SceneObject* floor = Floor();
  eng::SceneObject* ball = Ball("Ball", Vec3(0, 1, 0), 0.5f);
  MakeDynamic(ball);
  auto* ballCollider = ball->GetComponent<eng::SphereCollider>();
  auto* floorCollider = floor->GetComponent<eng::BoxCollider>();
  switch (GetParam()) {
    case Separation::ColliderPair:
      Physics().IgnoreCollision(*ballCollider, *floorCollider);
      break;
    case Separation::ColliderPairWhileResting:
      // Lets the ball land first, so the rule has to end a contact that already exists.
      Steps(60);
      ASSERT_NEAR(ball->transform().Position().y, 0.5f, 0.02);
      Physics().IgnoreCollision(*ballCollider, *floorCollider);
      break;
    case Separation::Layers:
      floor->SetLayer(8);
      ball->SetLayer(9);
      Physics().IgnoreLayerCollision(8, 9);
      break;
  }
  Steps(60);
  // Falling freely for 1.2 s covers about 7 m, so a ball that is not held is far below -2.
  EXPECT_LT(ball->transform().Position().y, -2);
  // The resting case has one begin from its landing, before the pair was ignored; the others never
  // touch.
  const int begins = GetParam() == Separation::ColliderPairWhileResting ? 1 : 0;
  EXPECT_EQ(ball->GetComponent<ReportLog>()->Count("begin"), begins);

  // Rays are not affected by ignore rules.
  eng::RaycastHit hit;
  // Cast at x = 3, beside the path of the ball and inside the floor's 5 m half width.
  EXPECT_TRUE(Physics().Raycast(Vec3(3, 5, 0), Vec3(0, -1, 0), 10, hit));
  EXPECT_EQ(hit.collider, floorCollider);
}

INSTANTIATE_TEST_SUITE_P(Ways, IgnoreTest,
                         ::testing::Values(Separation::ColliderPair, Separation::ColliderPairWhileResting,
                                           Separation::Layers));

TEST_F(CollisionTest, IgnoringAgainRestoresContactAndTriggerReports) {
  eng::SceneObject* zone = Box("Zone", Vec3(0), Vec3(2), true);
  eng::SceneObject* visitor = Ball("Visitor", Vec3(0), 0.5f);
  auto* zoneCollider = zone->GetComponent<eng::BoxCollider>();
  auto* visitorCollider = visitor->GetComponent<eng::SphereCollider>();
  Physics().IgnoreCollision(*zoneCollider, *visitorCollider);
  // Asked with the colliders swapped: the rule belongs to the pair, not to an order.
  EXPECT_TRUE(Physics().IsIgnoringCollision(*visitorCollider, *zoneCollider));
  Steps(3);
  EXPECT_EQ(zone->GetComponent<ReportLog>()->Count("enter"), 0);
  Physics().IgnoreCollision(*zoneCollider, *visitorCollider, false);
  // The two overlapped all along, yet allowing the pair again must report the overlap as a fresh
  // enter.
  Steps(1);
  EXPECT_EQ(zone->GetComponent<ReportLog>()->Count("enter"), 1);

  // A resting pair that is ignored and then allowed again collides again.
  eng::SceneObject* floor = Box("Floor", Vec3(20, -0.5f, 0), Vec3(4, 1, 4));
  eng::SceneObject* ball = Ball("Ball", Vec3(20, 0.5f, 0), 0.5f);
  MakeDynamic(ball);
  auto* ballCollider = ball->GetComponent<eng::SphereCollider>();
  auto* floorCollider = floor->GetComponent<eng::BoxCollider>();
  Physics().IgnoreCollision(*ballCollider, *floorCollider);
  Physics().IgnoreCollision(*ballCollider, *floorCollider, false);
  // No step runs between the two calls above. If the ignore had stuck, the ball would have dropped
  // about 1.8 m in this time.
  Steps(30);
  EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.02);
}

// Runs one scene twice on fresh engines and compares positions bit for bit, together with each
// report and its step. Equality within a tolerance would hide small drift that grows over longer
// runs.
TEST_F(CollisionTest, SameStartEndsTheSameEveryRun) {
  auto run = [this] {
    Floor();
    Box("Zone", Vec3(0, 0.5f, 0), Vec3(3, 1, 3), true);
    for (int i = 0; i < 6; ++i) {
      // Neighbours start about 0.86 m apart, just over the 0.8 m of two radii, so nothing overlaps
      // at first, and the sideways shift makes the balls knock each other about.
      eng::SceneObject* ball = Ball("Ball" + std::to_string(i), Vec3(0.3f * i - 0.7f, 1 + 0.8f * i, 0.1f * i), 0.4f);
      MakeDynamic(ball);
    }
    Steps(200);
    std::vector<std::string> trace;
    for (const auto& o : engine->Objects()) {
      const Vec3 p = o->transform().Position();
      char exact[128];  // every bit of the position
      std::snprintf(exact, sizeof exact, " %a %a %a", p.x, p.y, p.z);
      std::string line = o->Name() + exact;
      if (auto* l = o->GetComponent<ReportLog>())
        for (const auto& e : l->events) line += " " + e.kind + ":" + e.other + "@" + std::to_string(e.step);
      trace.push_back(line);
    }
    return trace;
  };
  const auto first = run();
  TearDown();
  // Builds a new engine and sets the step clock back to 0; without that the step numbers in the
  // second trace would differ. The framework's own TearDown then matches this SetUp.
  SetUp();
  EXPECT_EQ(run(), first);
}

struct ForceCase {
  eng::ForceMode mode;
  float expectedSpeed;  // after one 0.02 s step, mass 2, no gravity
};

class ForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, ForceModesChangeVelocityAsDocumented) {
  eng::SceneObject* ball = Ball("Ball", Vec3(0), 0.5f);
  eng::Rigidbody* body = MakeDynamic(ball, false);
  body->mass = 2;
  // Brings the body into the simulation with its mass of 2 before the force is applied.
  Steps(1);
  body->AddForce(Vec3(10, 0, 0), GetParam().mode);
  Steps(1);
  EXPECT_NEAR(body->Velocity().x, GetParam().expectedSpeed, 1e-4);
  Steps(1);  // forces last one step; instant changes stay
  EXPECT_NEAR(body->Velocity().x, GetParam().expectedSpeed, 1e-4);
}

// For an input of 10: Force gives 10 / 2 * 0.02 = 0.1 m/s, Acceleration skips the mass and gives
// 0.2, Impulse skips the time and gives 5, VelocityChange skips both and gives 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         ::testing::Values(ForceCase{eng::ForceMode::Force, 10 / 2.0f * 0.02f},
                                           ForceCase{eng::ForceMode::Acceleration, 10 * 0.02f},
                                           ForceCase{eng::ForceMode::Impulse, 10 / 2.0f},
                                           ForceCase{eng::ForceMode::VelocityChange, 10}));

TEST_F(PhysicsTest, RigidbodySettingsApplyWhileRunning) {
  eng::SceneObject* ball = Ball("Ball", Vec3(0, 10, 0), 0.5f);
  eng::Rigidbody* body = MakeDynamic(ball);
  Steps(10);
  EXPECT_LT(body->Velocity().y, -1.5f);
  body->isKinematic = true;  // held by its transform from now on
  Steps(1);
  // Read one step after the switch, so the height is compared between steps that are both
  // kinematic.
  const float held = ball->transform().Position().y;
  Steps(10);
  EXPECT_FLOAT_EQ(ball->transform().Position().y, held);

  body->isKinematic = false;
  body->useGravity = false;
  // Replaces the whole velocity; with no vertical part and no gravity the height must stay as
  // held.
  body->SetVelocity(Vec3(4, 0, 0));
  body->drag = 5;
  Steps(25);
  // Drag: each step the speed is divided by 1 + drag·dt.
  EXPECT_NEAR(body->Velocity().x, 4 * std::pow(1 / (1 + 5 * 0.02f), 25.0f), 0.02);
  EXPECT_FLOAT_EQ(ball->transform().Position().y, held);
}

}  // namespace
