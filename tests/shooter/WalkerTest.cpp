#include "platform/shooter/PlayerInputState.h"
#include "platform/shooter/Walker.h"
#include "tests/shooter/ShooterTest.h"

namespace {

struct MoveCase {
  float moveX, moveY;
  bool sprint;
  bool moving, running;
  float speed;
};

class WalkerTest : public ShooterTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(WalkerTest, MovesAndRunsAsItsInputAsks) {
  eng::SceneObject* player = Spawn(R"({"name": "FPS Player", "components": [
      {"type": "PlayerInputState"}, {"type": "Walker", "walkSpeed": 6, "runSpeed": 8.5}]})");
  auto* input = player->GetComponent<eng::PlayerInputState>();
  const auto* walker = player->GetComponent<eng::Walker>();
  input->moveX = GetParam().moveX;
  input->moveY = GetParam().moveY;
  input->sprintHold = GetParam().sprint;
  EXPECT_EQ(walker->IsMoving(), GetParam().moving);
  EXPECT_EQ(walker->IsRunning(), GetParam().running);
  EXPECT_FLOAT_EQ(walker->Speed(), GetParam().speed);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerTest,
                         ::testing::Values(MoveCase{0, 0, false, false, false, 6},
                                           MoveCase{0, 1, false, true, false, 6},
                                           MoveCase{-0.5f, 0, true, true, true, 8.5f},
                                           MoveCase{0, 0, true, false, false, 6}),  // sprint held standing still
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
