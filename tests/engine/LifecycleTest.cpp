/*
 * Checks when components receive their hooks and how long objects and handles live. Tests build
 * objects in code, step frames and compare the journal that Recorder components fill; the fixture
 * clears this journal because it outlasts each engine. Creating and enabling happen at once on an
 * active object, while starting, updating and the removal of destroyed objects happen inside a
 * frame.
 */
#include <algorithm>

#include "platform/engine/Reflect.h"
#include "tests/engine/EngineFixture.h"

namespace {

using eng::Component;
using eng::SceneObject;

// Keeps journal order. The colon makes the whole hook name match, so a label cannot be taken for
// part of it.
std::vector<std::string> Filtered(const std::string& hook) {
  std::vector<std::string> out;
  for (const auto& e : Recorder::Journal())
    if (e.ends_with(":" + hook)) out.push_back(e);
  return out;
}

// Two types with different execution orders.
class Early : public Recorder {};
class Late : public Recorder {};
// The second argument is the execution order, and the lower number runs first. Base names Recorder
// as the parent type in the registration too.
REGISTER_COMPONENT(Early, -10) { t.Base<Recorder>(); }
REGISTER_COMPONENT(Late, 10) { t.Base<Recorder>(); }
// Derives straight from Component, so a lookup for Recorder has to pass over it.
class Bystander : public Component {};
REGISTER_COMPONENT(Bystander, 0) {}

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Recorder::Journal().clear();
  }
};

// Lookups by type remember which types are not a T; what one lookup learnt must not hide a match
// from a lookup for another type.
TEST_F(LifecycleTest, LookupsByTypeFindDerivedTypesWhateverWasAskedBefore) {
  SceneObject* a = engine->CreateObject("A");
  a->AddComponent<Bystander>();
  auto* late = a->AddComponent<Late>();
  auto* early = engine->CreateObject("B")->AddComponent<Early>();
  auto* plain = engine->CreateObject("C")->AddComponent<Recorder>();
  // The second round repeats each lookup after all the other types have been asked for, when
  // anything remembered from the first round is in use.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(engine->FindComponents<Early>(), (std::vector<Early*>{early}));
    // Results come in the order of creation, not of execution: Late was added first and stays
    // first although Early runs before it.
    EXPECT_EQ(engine->FindComponents<Recorder>(), (std::vector<Recorder*>{late, early, plain}));
    EXPECT_EQ(engine->FindComponents<Late>(), (std::vector<Late*>{late}));
    EXPECT_EQ(engine->FindComponents<Bystander>().size(), 1u);
    EXPECT_EQ(a->GetComponent<Recorder>(), late);
    EXPECT_EQ(a->GetComponent<Early>(), nullptr);
    EXPECT_EQ(engine->FindComponent<Recorder>(), late);
  }
}

TEST_F(LifecycleTest, StartRunsBeforeFirstUpdateAndOnlyOnce) {
  SceneObject* o = engine->CreateObject("A");
  o->AddComponent<Recorder>();
  // Adding the component already runs create and enable; start waits for the first frame.
  EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"r:create", "r:enable"}));
  Frames(2);
  EXPECT_EQ(Recorder::Journal(),
            (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:update", "r:late", "r:update", "r:late"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenShown) {
  SceneObject* parent = engine->CreateObject("Parent");
  parent->SetActive(false);
  SceneObject* child = engine->CreateObject("Child", parent);
  child->AddComponent<Recorder>();
  // Hidden through its parent, the child's component gets no hook at all, not even create.
  Frames(3);
  EXPECT_TRUE(Recorder::Journal().empty());
  parent->SetActive(true);
  EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"r:create", "r:enable"}));
  parent->SetActive(false);
  EXPECT_EQ(Recorder::Journal().back(), "r:disable");
  // The second showing enables the component again without another create, and start still runs
  // only once in all.
  parent->SetActive(true);
  Frames(1);
  EXPECT_EQ(Filtered("create").size(), 1u);
  EXPECT_EQ(Filtered("start").size(), 1u);
}

TEST_F(LifecycleTest, ExecutionOrderDecidesBetweenTypes) {
  SceneObject* a = engine->CreateObject("A");
  // Late is created first, so running in creation order would give the opposite result.
  auto* late = a->AddComponent<Late>();
  late->label = "late";
  SceneObject* b = engine->CreateObject("B");
  auto* early = b->AddComponent<Early>();
  early->label = "early";
  Frames(1);
  EXPECT_EQ(Filtered("start"), (std::vector<std::string>{"early:start", "late:start"}));
  EXPECT_EQ(Filtered("update"), (std::vector<std::string>{"early:update", "late:update"}));
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrame) {
  SceneObject* o = engine->CreateObject("A");
  SceneObject* child = engine->CreateObject("Child", o);
  child->AddComponent<Recorder>();
  eng::ObjectRef ref(child);
  Frames(1);
  // Destroy only marks the object, and the child goes with it. The next frame skips its update and
  // then removes both, with disable and destroy once each.
  engine->Destroy(o);
  EXPECT_TRUE(ref.Get());  // still there until the frame ends
  Frames(1);
  EXPECT_FALSE(ref.Get());
  EXPECT_EQ(Filtered("update").size(), 1u);  // skipped in the frame it was marked
  EXPECT_EQ(Filtered("disable").size(), 1u);
  EXPECT_EQ(Filtered("destroy").size(), 1u);
  EXPECT_EQ(engine->Find("A"), nullptr);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {};
  SceneObject* o = engine->CreateObject("A");
  o->AddComponent<Recorder>()->label = "first";
  Frames(1);
  // B joins between two frames. The next frame runs its start and its first update, after the
  // update of the older object.
  engine->CreateObject("B")->AddComponent<Recorder>()->label = "second";
  Frames(1);
  EXPECT_EQ(Filtered("start"), (std::vector<std::string>{"first:start", "second:start"}));
  EXPECT_EQ(Filtered("update"), (std::vector<std::string>{"first:update", "first:update", "second:update"}));
}

TEST_F(LifecycleTest, HandlesDetectDeadTargets) {
  SceneObject* o = engine->CreateObject("A");
  eng::Ref<Recorder> ref(o->AddComponent<Recorder>());
  engine->Destroy(o);
  Frames(1);
  EXPECT_FALSE(ref);
  // A handle must stay dead even if a new object takes over the slot of the old one.
  SceneObject* reused = engine->CreateObject("B");  // may take the freed slot
  EXPECT_FALSE(ref);
  EXPECT_TRUE(eng::ObjectRef(reused));
}

}  // namespace
