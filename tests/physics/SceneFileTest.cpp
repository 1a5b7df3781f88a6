/*
 * Loads scene 0 of the physics test content and checks that colliders, bodies and reports work as
 * they do when built in code. One test lets the scene run for 2 s and inspects the outcome; the
 * other follows a collider whose size is unusable until it is corrected at run time.
 */
#include "platform/engine/TypeInfo.h"
#include "tests/physics/PhysicsFixture.h"

namespace {

using eng::Vec3;

class SceneFileTest : public PhysicsTest {
 protected:
  // Goes through the type information by name, as opposed to the C++ member. The object, the
  // component type and the field must all exist, because each result is used directly.
  eng::Value Read(const char* object, const char* type, const char* field) {
    eng::Component* c = engine->Find(object)->GetComponent(type);
    return c->Type().Field(field)->get(*c);
  }
};

TEST_F(SceneFileTest, CollidersAndBodiesComeFromTheSceneFile) {
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  RunFor(2);

  // The crate fell onto the ground (its box sits 0.5 above its origin).
  eng::SceneObject* crate = engine->Find("Crate");
  EXPECT_NEAR(crate->transform().Position().y, 0, 0.02);
  EXPECT_EQ(crate->GetComponent<ReportLog>()->Count("begin"), 1);
  EXPECT_FLOAT_EQ(crate->GetComponent<eng::Rigidbody>()->mass, 5);

  // The player walked through the zone and stands on the ground.
  auto* zoneEvents = engine->Find("Zone")->GetComponent<ReportLog>();
  ASSERT_EQ(zoneEvents->Count("enter"), 1);
  EXPECT_EQ(zoneEvents->First("enter")->other, "Player");
  // One enter and one exit together show that the player passed right through.
  EXPECT_EQ(zoneEvents->Count("exit"), 1);
  EXPECT_TRUE(Read("Player", "CharacterController", "isGrounded").AsBool());
  EXPECT_FLOAT_EQ(engine->Find("Player")->GetComponent<eng::CharacterController>()->stepOffset, 0.25f);
  EXPECT_EQ(engine->Find("Player")->Layer(), 13);

  eng::RaycastHit hit;
  ASSERT_TRUE(Physics().Raycast(Vec3(4, 10, 0), Vec3(0, -1, 0), 20, hit));
  EXPECT_EQ(hit.object->Name(), "Post");
  EXPECT_NEAR(hit.point.y, 3, 1e-3);
  ASSERT_TRUE(Physics().Raycast(Vec3(-4, 10, 0), Vec3(0, -1, 0), 20, hit));
  EXPECT_EQ(hit.object->Name(), "Ground");  // the ball's collider starts disabled
  EXPECT_FALSE(Physics().Raycast(Vec3(0, 10, -5), Vec3(0, -1, 0), 20, hit, ~(1u << 8)));  // "Walls" masked out
}

TEST_F(SceneFileTest, ColliderWithUnusableMeasuresIsLeftOutWithAnError) {
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  // Counted before any step has run, so the message has to come from loading.
  EXPECT_EQ(eng::Log::Count(
                "BoxCollider of \"Flat\": size must be above 0 on every axis; the collider is left out of physics"),
            1);
  eng::RaycastHit hit;
  ASSERT_TRUE(Physics().Raycast(Vec3(-8, 10, 0), Vec3(0, -1, 0), 20, hit));
  // The ray goes down where Flat stands and reaches the ground, so Flat is not in the world.
  EXPECT_EQ(hit.object->Name(), "Ground");

  // Fixed while running, it joins at the next step.
  engine->Find("Flat")->GetComponent<eng::BoxCollider>()->size = Vec3(1);
  Steps(1);
  ASSERT_TRUE(Physics().Raycast(Vec3(-8, 10, 0), Vec3(0, -1, 0), 20, hit));
  EXPECT_EQ(hit.object->Name(), "Flat");
}

}  // namespace
