/*
 * Tests coroutine sequences and delayed calls on a small component that adds a line to `told` at
 * each step, so the order of the lines is the order in which the steps ran. A test starts
 * sequences from a coroutine object or by registered name, advances frames with RunFor and
 * compares the record. Time scale, hiding and destruction are then used to hold or end the waits.
 */
#include "platform/engine/Reflect.h"
#include "tests/engine/EngineFixture.h"

namespace {

using eng::Sequence;
using eng::WaitGame;
using eng::WaitReal;

class Storyteller : public eng::Component {
 public:
  std::vector<std::string> told;

  Sequence Tell(std::string name, bool realClock, double seconds) {
    told.push_back(name + ":begin");
    if (realClock) co_await WaitReal{seconds};
    else co_await WaitGame{seconds};
    told.push_back(name + ":end");
  }
  Sequence CountTo(int n) {
    for (int i = 1; i <= n; ++i) {
      told.push_back(std::to_string(i));
      // A wait follows the last number too, so CountTo(2) keeps running for a second after it has
      // written 2.
      co_await WaitGame{1};
    }
  }
  Sequence Nested() {
    told.push_back("outer:begin");
    co_await Tell("inner", false, 1);
    told.push_back("outer:end");
  }
  int called = 0;
  void Ping() { ++called; }
};

REGISTER_COMPONENT(Storyteller, 0) {
  t.Op("CountTo", &Storyteller::CountTo);
  t.Op("Ping", &Storyteller::Ping);
}

class SequenceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = engine->CreateObject("Host");
    teller = host->AddComponent<Storyteller>();
  }
  eng::SceneObject* host = nullptr;
  Storyteller* teller = nullptr;
};

TEST_F(SequenceTest, FirstStepRunsAtOnceAndWaitEndsOnTheGameClock) {
  teller->StartSequence(teller->Tell("a", false, 3));
  EXPECT_EQ(teller->told, (std::vector<std::string>{"a:begin"}));
  RunFor(2.95);
  EXPECT_EQ(teller->told.size(), 1u);
  // Brings the total to the 3 s of the wait; 0.05 s earlier only the begin line was there.
  RunFor(0.05);
  EXPECT_EQ(teller->told.back(), "a:end");
}

TEST_F(SequenceTest, GameWaitHoldsAtTimeScaleZeroWhileRealWaitRunsOn) {
  teller->StartSequence(teller->Tell("game", false, 1));
  teller->StartSequence(teller->Tell("real", true, 1));
  eng::Time::SetTimeScale(0);
  RunFor(5);
  EXPECT_EQ(teller->told, (std::vector<std::string>{"game:begin", "real:begin", "real:end"}));
  eng::Time::SetTimeScale(1);
  // No game time passed during the five real seconds, so the game wait still has its whole second
  // to go.
  RunFor(1.01);
  EXPECT_EQ(teller->told.back(), "game:end");
}

TEST_F(SequenceTest, StoppedByHandleAndByHidingTheHost) {
  auto handle = teller->StartSequence(teller->Tell("stopped", false, 1));
  teller->StopSequence(handle);
  teller->StartSequence(teller->Tell("hidden", false, 1));
  host->SetActive(false);
  host->SetActive(true);  // showing it again does not bring the sequence back
  RunFor(2);
  EXPECT_EQ(teller->told, (std::vector<std::string>{"stopped:begin", "hidden:begin"}));
  EXPECT_EQ(engine->Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, StoppedWhenTheHostIsDestroyed) {
  teller->StartSequence(teller->Tell("x", false, 1));
  engine->Destroy(host);
  RunFor(2);
  EXPECT_EQ(engine->Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, TwoStartedByNameOverlap) {
  teller->StartSequence("CountTo", eng::Value(2));
  RunFor(0.5);
  teller->StartSequence("CountTo", eng::Value(2));
  // The first run writes at 0 and 1 s, the second at 0.5 and 1.5 s, which gives 1, 1, 2, 2. If the
  // second start replaced the first, there would be only one 2.
  RunFor(3);
  EXPECT_EQ(teller->told, (std::vector<std::string>{"1", "1", "2", "2"}));
}

TEST_F(SequenceTest, UnknownSequenceNameLogsAnError) {
  EXPECT_FALSE(teller->StartSequence("Nope"));
  EXPECT_EQ(eng::Log::Count("has no sequence \"Nope\""), 1);
}

TEST_F(SequenceTest, NestedSequenceRunsAsOneStep) {
  teller->StartSequence(teller->Nested());
  EXPECT_EQ(teller->told, (std::vector<std::string>{"outer:begin", "inner:begin"}));
  // The inner wait is the only one, so both end lines follow from it with no further wait between
  // them.
  RunFor(1.01);
  EXPECT_EQ(teller->told, (std::vector<std::string>{"outer:begin", "inner:begin", "inner:end", "outer:end"}));
}

TEST_F(SequenceTest, NoSequenceStartsOnAnInactiveHost) {
  host->SetActive(false);
  EXPECT_FALSE(teller->StartSequence(teller->Tell("x", false, 1)));
}

TEST_F(SequenceTest, DelayedCallRunsAfterGameTimeAndIsCancelledWithItsComponent) {
  teller->Invoke("Ping", 0.5);
  EXPECT_TRUE(teller->IsInvoking("Ping"));
  RunFor(0.45);
  EXPECT_EQ(teller->called, 0);
  RunFor(0.05);
  EXPECT_EQ(teller->called, 1);

  teller->Invoke("Ping", 0.5);
  // Only the component goes and its host stays; the call due 0.5 s later must still be dropped.
  engine->Destroy(teller);
  RunFor(1);
  EXPECT_EQ(teller->called, 1);
}

TEST_F(SequenceTest, DelayedCallWaitsWhilePaused) {
  teller->Invoke("Ping", 0.5);
  eng::Time::SetTimeScale(0);
  RunFor(3);
  EXPECT_EQ(teller->called, 0);
}

}  // namespace
