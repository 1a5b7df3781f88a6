/*
 * Checks ray and overlap queries: which collider is found, at what distance, and under which layer
 * mask and trigger setting. The fixture puts three unit boxes on the z axis, with near faces at
 * 1.5, 4.5 and 9.5, and calls SyncTransforms so that queries work without running a step. Tests
 * that add or move objects sync again or step before asking, while switching a collider on or off
 * must count at once.
 */
#include "tests/physics/PhysicsFixture.h"

namespace {

using eng::PhysicsSystem;
using eng::Vec3;

// Along +z from the origin: a trigger at z = 2, "Near" (layer 8) at z = 5, "Far" (layer 9) at z = 10.
class RaycastTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Zone", Vec3(0, 0, 2), Vec3(1), true);
    // Layers 8 and 9 let a mask leave out one box while the other stays visible.
    Box("Near", Vec3(0, 0, 5), Vec3(1))->SetLayer(8);
    Box("Far", Vec3(0, 0, 10), Vec3(1))->SetLayer(9);
    Physics().SyncTransforms();
  }
};

// One ray from the origin along +z. With a null expected, the distance is not looked at.
struct RayCase {
  const char* name;
  uint32_t mask;
  bool hitTriggers;
  float maxDistance;
  const char* expected;  // null: no hit
  float distance;
};

// Lets GoogleTest show the case's name on failure.
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RayCaseTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCaseTest, HitsTheNearestColliderItMaySee) {
  const RayCase& c = GetParam();
  eng::RaycastHit hit;
  // The direction has length 2 on purpose: maxDistance and hit.distance must still be in metres,
  // not in multiples of the direction.
  const bool found = Physics().Raycast(Vec3(0), Vec3(0, 0, 2), c.maxDistance, hit, c.mask, c.hitTriggers);
  ASSERT_EQ(found, c.expected != nullptr);
  if (!found) return;
  EXPECT_EQ(hit.object->Name(), c.expected);
  EXPECT_EQ(hit.collider, hit.object->GetComponent<eng::BoxCollider>());
  EXPECT_NEAR(hit.distance, c.distance, 1e-4);
  EXPECT_NEAR(hit.point.z, c.distance, 1e-4);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4);
}

// The mask ~(1u << 8) has every bit but that of layer 8, so Near drops out and Far is next.
// TooShort ends at 4.4, just before the face at 4.5.
INSTANTIATE_TEST_SUITE_P(Rays, RayCaseTest,
                         ::testing::Values(RayCase{"Nearest", PhysicsSystem::kAllLayers, false, 100, "Near", 4.5f},
                                           RayCase{"MaskSkipsNear", ~(1u << 8), false, 100, "Far", 9.5f},
                                           RayCase{"MaskOfNothing", 0, false, 100, nullptr, 0},
                                           RayCase{"TriggersWhenAsked", PhysicsSystem::kAllLayers, true, 100, "Zone",
                                                   1.5f},
                                           RayCase{"TooShort", PhysicsSystem::kAllLayers, false, 4.4f, nullptr, 0},
                                           RayCase{"Endless", PhysicsSystem::kAllLayers, false,
                                                   std::numeric_limits<float>::infinity(), "Near", 4.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, RaycastAllIsSortedByDistance) {
  // Cast backwards from z = 20, so the order is the reverse of creation: Far at 20 - 10.5 = 9.5,
  // Near at 14.5, Zone at 17.5.
  auto hits = Physics().RaycastAll(Vec3(0, 0, 20), Vec3(0, 0, -1), 100, PhysicsSystem::kAllLayers, true);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object->Name(), "Far");
  EXPECT_EQ(hits[1].object->Name(), "Near");
  EXPECT_EQ(hits[2].object->Name(), "Zone");
  EXPECT_NEAR(hits[0].distance, 9.5f, 1e-4);
  // By default triggers are left out, and Zone with them.
  EXPECT_EQ(Physics().RaycastAll(Vec3(0, 0, 20), Vec3(0, 0, -1), 100).size(), 2u);
}

// The ways a collider leaves the world; all but destruction are undone again in the test.
enum class Removal { DisableCollider, DeactivateObject, DeactivateParent, DestroyObject };

class RemovalTest : public RaycastTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(RemovalTest, ColliderOutOfTheWorldIsNotHit) {
  eng::SceneObject* near = engine->Find("Near");
  eng::SceneObject* parent = engine->CreateObject("Parent");
  // The parent has no offset, so Near stays where it is and only its active state can depend on
  // the parent.
  near->transform().SetParent(&parent->transform());
  eng::RaycastHit hit;
  switch (GetParam()) {
    case Removal::DisableCollider:
      near->GetComponent<eng::BoxCollider>()->SetEnabled(false);
      break;
    case Removal::DeactivateObject:
      near->SetActive(false);
      break;
    case Removal::DeactivateParent:
      parent->SetActive(false);
      break;
    case Removal::DestroyObject:
      engine->Destroy(near);
      // Destruction is carried out by the frame; after it, near must not be used, hence the early
      // return below.
      Frames(1);
      break;
  }
  ASSERT_TRUE(Physics().Raycast(Vec3(0), Vec3(0, 0, 1), 100, hit));  // at once, without waiting for a step
  EXPECT_EQ(hit.object->Name(), "Far");
  if (GetParam() == Removal::DestroyObject) return;

  if (GetParam() == Removal::DisableCollider) near->GetComponent<eng::BoxCollider>()->SetEnabled(true);
  if (GetParam() == Removal::DeactivateObject) near->SetActive(true);
  if (GetParam() == Removal::DeactivateParent) parent->SetActive(true);
  // Coming back must count at once too, again with no step in between.
  ASSERT_TRUE(Physics().Raycast(Vec3(0), Vec3(0, 0, 1), 100, hit));
  EXPECT_EQ(hit.object->Name(), "Near");
}

INSTANTIATE_TEST_SUITE_P(Ways, RemovalTest,
                         ::testing::Values(Removal::DisableCollider, Removal::DeactivateObject,
                                           Removal::DeactivateParent, Removal::DestroyObject));

TEST_F(RaycastTest, ShapesScaleAndCentersAreHonoured) {
  eng::SceneObject* post = engine->CreateObject("Post");
  post->transform().localPosition = Vec3(20, 0, 0);
  post->transform().localScale = Vec3(2, 1, 1);
  auto* capsule = post->AddComponent<eng::CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 4;
  capsule->axis = 0;  // along x: 4 m long, times 2 of scale
  capsule->center = Vec3(1, 0, 0);
  Physics().SyncTransforms();
  eng::RaycastHit hit;
  // Comes in along the capsule's length and meets its rounded end.
  ASSERT_TRUE(Physics().Raycast(Vec3(40, 0, 0), Vec3(-1, 0, 0), 100, hit));
  EXPECT_NEAR(hit.point.x, 20 + 2 + 4, 1e-3);  // center offset scaled, then half the scaled length
  // Comes down on the scaled middle, x = 20 + 2 * 1 = 22, to measure the radius. The scale of 2
  // along the capsule's own axis must not widen it.
  ASSERT_TRUE(Physics().Raycast(Vec3(22, 10, 0), Vec3(0, -1, 0), 100, hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3);  // radius takes the largest of the other axes' scales: 1
}

// A zero scale is taken as a passing state: the collider is out of the world but no error is
// logged, and it joins again when a step sees a usable scale.
TEST_F(RaycastTest, ColliderScaledToNothingIsOutUntilScaledUp) {
  eng::SceneObject* pickup = Box("Pickup", Vec3(20, 0, 0), Vec3(1));
  pickup->transform().localScale = Vec3(0);  // about to pop in
  Steps(1);
  eng::RaycastHit hit;
  EXPECT_FALSE(Physics().Raycast(Vec3(20, 10, 0), Vec3(0, -1, 0), 20, hit));
  pickup->transform().localScale = Vec3(2);
  Steps(1);
  ASSERT_TRUE(Physics().Raycast(Vec3(20, 10, 0), Vec3(0, -1, 0), 20, hit));
  // The 1 m box at scale 2 reaches 1 m above its middle.
  EXPECT_NEAR(hit.point.y, 1, 1e-3);
  EXPECT_TRUE(eng::Log::Captured().empty());
}

TEST_F(RaycastTest, OverlapSphereFindsEachColliderOnce) {
  Ball("Ball", Vec3(0, 0, 6), 0.5f);
  Physics().SyncTransforms();
  // Sorts the names, so the checks do not depend on the order in which colliders are found.
  auto names = [](const std::vector<eng::Collider*>& found) {
    std::vector<std::string> out;
    for (auto* c : found) out.push_back(c->Object().Name());
    std::sort(out.begin(), out.end());
    return out;
  };
  using V = std::vector<std::string>;
  // The sphere spans z = 3.8 to 6.2, which takes in Near (4.5 to 5.5) and the ball (5.5 to 6.5)
  // but neither Zone nor Far.
  EXPECT_EQ(names(Physics().OverlapSphere(Vec3(0, 0, 5), 1.2f)), (V{"Ball", "Near"}));
  EXPECT_EQ(names(Physics().OverlapSphere(Vec3(0, 0, 5), 1.2f, ~(1u << 8))), (V{"Ball"}));
  // Spans z = 2 to 4 and touches only Zone, a trigger, so the result is empty unless triggers are
  // asked for.
  EXPECT_EQ(names(Physics().OverlapSphere(Vec3(0, 0, 3), 1.0f)), (V{}));
  EXPECT_EQ(names(Physics().OverlapSphere(Vec3(0, 0, 3), 1.0f, PhysicsSystem::kAllLayers, true)), (V{"Zone"}));
  // A radius of 0 finds nothing, even though the point lies inside Near.
  EXPECT_EQ(names(Physics().OverlapSphere(Vec3(0, 0, 5), 0)), (V{}));
}

// Two colliders on one object share one body, so the object alone cannot tell which part was
// struck; hit.collider has to.
TEST_F(RaycastTest, RayFindsThePartOfACompoundBody) {
  eng::SceneObject* cart = engine->CreateObject("Cart");
  cart->transform().localPosition = Vec3(0, 0, 30);
  auto* left = cart->AddComponent<eng::BoxCollider>();
  left->center = Vec3(-2, 0, 0);
  auto* right = cart->AddComponent<eng::SphereCollider>();
  right->center = Vec3(2, 0, 0);
  // The body is added after its colliders, and they must still attach to it.
  MakeDynamic(cart, false);
  Physics().SyncTransforms();
  eng::RaycastHit hit;
  ASSERT_TRUE(Physics().Raycast(Vec3(2, 10, 30), Vec3(0, -1, 0), 100, hit));
  EXPECT_EQ(hit.collider, right);
  ASSERT_TRUE(Physics().Raycast(Vec3(-2, 10, 30), Vec3(0, -1, 0), 100, hit));
  EXPECT_EQ(hit.collider, left);
  EXPECT_EQ(left->AttachedRigidbody(), cart->GetComponent<eng::Rigidbody>());
}

}  // namespace
