/*
 * Feeds finger events between frames and checks the list of touches that each frame presents.
 * Several events of one finger may be merged into one touch or spread over several frames, so that
 * a beginning and an end each get a frame of their own. The list is fixed for the length of a
 * frame: events fed later wait for the next sampling. The tests also cover the order of fingers,
 * events of unknown fingers and indexes outside the list.
 */
#include "platform/input/Input.h"
#include "tests/input/InputFixture.h"

namespace {

using eng::Input;
using eng::Touch;
using eng::TouchPhase;
using eng::Vec2;

class TouchTest : public InputTest {
 protected:
  std::vector<Touch> Touches() {
    std::vector<Touch> all;
    // The index is only a place in this frame's list. It can change when another finger leaves,
    // while fingerId stays with the finger.
    for (int i = 0; i < Input::TouchCount(); ++i) all.push_back(Input::GetTouch(i));
    return all;
  }
};

TEST_F(TouchTest, OneFingerGoesThroughBeganMovedStationaryEnded) {
  struct Step {
    std::vector<std::pair<Vec2, TouchPhase>> fed;  // events between the previous frame and this one
    TouchPhase phase;
    Vec2 position, delta;
  };
  const std::vector<Step> steps = {
      {{{{10, 20}, TouchPhase::Began}}, TouchPhase::Began, {10, 20}, {0, 0}},
      {{}, TouchPhase::Stationary, {10, 20}, {0, 0}},
      {{{{15, 22}, TouchPhase::Moved}, {{18, 30}, TouchPhase::Moved}}, TouchPhase::Moved, {18, 30}, {8, 10}},
      {{{{18, 30}, TouchPhase::Moved}}, TouchPhase::Stationary, {18, 30}, {0, 0}},
      {{{{20, 25}, TouchPhase::Ended}}, TouchPhase::Ended, {20, 25}, {2, -5}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    for (const auto& [pos, phase] : steps[i].fed) Input::FeedTouch(7, pos, phase);
    Frames(1);
    // The count is still 1 in the frame of the Ended phase, so the game can react to it; one frame
    // later the touch is gone.
    ASSERT_EQ(Input::TouchCount(), 1) << "frame " << i;
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 7);
    EXPECT_EQ(t.phase, steps[i].phase) << "frame " << i;
    EXPECT_EQ(t.position, steps[i].position) << "frame " << i;
    EXPECT_EQ(t.deltaPosition, steps[i].delta) << "frame " << i;
  }
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(TouchTest, TapBetweenTwoFramesIsSeenAsBeganThenEnded) {
  Input::FeedTouch(1, {5, 5}, TouchPhase::Began);
  // This move gets no frame of its own. It is absorbed by the end that follows, which reports the
  // final position (9, 6).
  Input::FeedTouch(1, {9, 5}, TouchPhase::Moved);
  Input::FeedTouch(1, {9, 6}, TouchPhase::Ended);
  Input::FeedTouch(1, {50, 50}, TouchPhase::Began);  // the same finger taps again at once

  // Four events for one finger unfold over the frames one phase at a time. The second tap waits
  // until the first has shown its end, so the two do not melt into one touch.
  const std::vector<std::pair<TouchPhase, Vec2>> expected = {{TouchPhase::Began, {5, 5}},
                                                             {TouchPhase::Ended, {9, 6}},
                                                             {TouchPhase::Began, {50, 50}},
                                                             {TouchPhase::Stationary, {50, 50}}};
  for (const auto& [phase, position] : expected) {
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, phase);
    EXPECT_EQ(Input::GetTouch(0).position, position);
  }
}

TEST_F(TouchTest, FingersKeepTheOrderTheyTouchedAndEndIndependently) {
  Input::FeedTouch(4, {100, 100}, TouchPhase::Began);
  Frames(1);
  // Finger 2 has the lower number and its event comes before the move of finger 4, yet it is
  // listed second because it touched later.
  Input::FeedTouch(2, {300, 100}, TouchPhase::Began);
  Input::FeedTouch(4, {110, 100}, TouchPhase::Moved);
  Frames(1);
  auto touches = Touches();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].fingerId, 4);
  EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(touches[1].fingerId, 2);
  EXPECT_EQ(touches[1].phase, TouchPhase::Began);

  // A cancelled touch stays in the list for one frame, just as an ended one does.
  Input::FeedTouch(4, {110, 100}, TouchPhase::Canceled);
  Frames(1);
  touches = Touches();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].phase, TouchPhase::Canceled);
  EXPECT_EQ(touches[1].phase, TouchPhase::Stationary);

  Frames(1);
  touches = Touches();
  ASSERT_EQ(touches.size(), 1u);
  // With finger 4 gone, finger 2 moves up from index 1 to index 0.
  EXPECT_EQ(touches[0].fingerId, 2);
}

TEST_F(TouchTest, MoveOfAnUnknownFingerBeginsItAndEndOfAnUnknownFingerIsDropped) {
  // A move without a beginning still starts a touch, so the finger is not lost; an end without a
  // beginning leaves nothing to show.
  Input::FeedTouch(3, {40, 40}, TouchPhase::Moved);
  Input::FeedTouch(8, {60, 60}, TouchPhase::Ended);
  Frames(1);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(TouchTest, IndexOutOfRangeLogsAnErrorAndGivesAnEmptyTouch) {
  Input::FeedTouch(1, {5, 5}, TouchPhase::Began);
  Frames(1);
  // With one touch only index 0 is valid, so 1 is the first index past the end.
  for (int index : {-1, 1, 100}) {
    const Touch t = Input::GetTouch(index);
    EXPECT_EQ(t.fingerId, -1) << index;
    EXPECT_EQ(t.phase, TouchPhase::Canceled) << index;
  }
  EXPECT_EQ(eng::Log::Count("Input.GetTouch: index 1 is out of range (1 touches)"), 1);
  // Each of the three bad reads logs its own message, unlike undefined button names, which are
  // reported once.
  EXPECT_EQ(eng::Log::Count("is out of range"), 3);
}

TEST_F(TouchTest, TouchesFedDuringAFrameShowAtTheNextSampling) {
  Frames(1);
  Input::FeedTouch(1, {5, 5}, TouchPhase::Began);
  // The touch list still shows the state sampled by the last frame.
  EXPECT_EQ(Input::TouchCount(), 0);
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 1);
}

}  // namespace
