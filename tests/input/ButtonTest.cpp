/*
 * Feeds button and axis values between frames and checks what the game reads after the next
 * sampling. The button tests follow the held state and its two edges through a series of frames,
 * including a press and release that arrive together. Names that are not defined must read as
 * released or zero and log an error once. The last two tests build their own engines to check the
 * list of names in input.json, first the game's own file and then deliberately broken ones.
 */
#include <filesystem>
#include <fstream>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "tests/input/InputFixture.h"

namespace {

using eng::Input;

struct Seen {
  bool held, down, up;
  bool operator==(const Seen&) const = default;
};

// GoogleTest uses this operator to print both values when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

class ButtonTest : public InputTest {
 protected:
  Seen Jump() { return {Input::GetButton("Jump"), Input::GetButtonDown("Jump"), Input::GetButtonUp("Jump")}; }
};

TEST_F(ButtonTest, DownAndUpEdgesLastOneFrame) {
  struct Step {
    // Values fed in order before the frame; an empty list means that no event arrived.
    std::vector<bool> fed;
    Seen seen;
  };
  const std::vector<Step> steps = {
      {{}, {false, false, false}},
      {{true}, {true, true, false}},
      {{}, {true, false, false}},
      {{true}, {true, false, false}},  // fed again while held: no new edge
      {{false}, {false, false, true}},
      {{}, {false, false, false}},
      {{true, false}, {true, true, false}},  // press and release before one frame: both are seen
      {{}, {false, false, true}},
      {{}, {false, false, false}},
  };
  // The rows form one sequence, since each frame starts from the state that the row before left
  // behind.
  for (size_t i = 0; i < steps.size(); ++i) {
    for (bool held : steps[i].fed) Input::FeedButton("Jump", held);
    Frames(1);
    EXPECT_EQ(Jump(), steps[i].seen) << "frame " << i;
  }
}

TEST_F(ButtonTest, UndefinedNameLogsOneErrorAndReadsReleased) {
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(Input::GetButton("Crouch"));
    EXPECT_FALSE(Input::GetButtonDown("Crouch"));
    EXPECT_FALSE(Input::GetButtonUp("Crouch"));
    EXPECT_EQ(Input::GetAxis("Crouch"), 0.f);
    // Feeding an undefined name must not bring it into being, so the reads in the following rounds
    // still give released.
    Input::FeedButton("Crouch", true);
    Frames(1);
  }
  EXPECT_FALSE(Input::GetButton("Crouch"));
  // Nine button reads and three feeds add up to one message. The axis of the same name is counted
  // separately and logs its own.
  EXPECT_EQ(eng::Log::Count("Input: the button \"Crouch\" is not defined in"), 1);
  EXPECT_EQ(eng::Log::Count("Input: the axis \"Crouch\" is not defined in"), 1);
  for (const auto& line : eng::Log::Captured())
    if (line.text.find("Crouch") != std::string::npos) {
      EXPECT_EQ(line.level, eng::LogLevel::Error);
    }
}

TEST_F(ButtonTest, AxisTakesItsFedValueAtTheNextSamplingAndKeepsIt) {
  Input::FeedAxis("Horizontal", -0.5f);
  // The fed value is not visible until a frame has sampled it.
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f);
  // No further value is fed here. An axis holds its last value and does not fall back to 0.
  Frames(3);
  EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f);
  EXPECT_EQ(eng::Log::Count("Input:"), 0);
}

TEST(InputNames, TheGameDefinesEveryEngineNameItsControlsRead) {
  eng::Log::SetConsole(false);
  eng::Log::ClearCapture();
  eng::Engine engine(eng::EngineConfig{SNIPER_CONTENT_DIR});
  const auto* input = engine.GetSystem<eng::InputSystem>();
  ASSERT_NE(input, nullptr);
  std::vector<std::string> buttons = {"Fire1",          "Jump",          "Submit",      "Cancel",
                                      "Fire Mode",      "Prone",         "Sprint",      "Lean Left",
                                      "Lean Right",     "Use",           "Melee Attack", "Toggle Flashlight",
                                      "Holster Weapon", "Drop Weapon",   "Bullet Time", "Toggle Deadzone Aiming"};
  for (int i = 0; i <= 9; ++i) buttons.push_back("Select Weapon " + std::to_string(i));
  for (const auto& name : buttons) EXPECT_TRUE(input->HasButton(name)) << name;
  for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse Scroll Wheel", "Xbox Dpad X",
                           "Xbox Dpad Y"})
    EXPECT_TRUE(input->HasAxis(name)) << name;
  // A count of 0 means that reading the file drew no complaint that names it, such as an unknown
  // key or a repeated name.
  EXPECT_EQ(eng::Log::Count("input.json"), 0);
}

TEST(InputNames, BrokenEntriesAreReportedAndTheGoodOnesKept) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "input_names_broken";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "input.json").string();
  eng::Log::SetConsole(false);
  {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the engine reads it. Entries are counted from 0, so the number 3 is entry 1, the
    // second "Fire1" is entry 2 and the empty name is entry 3.
    std::ofstream(file) << R"({"buttons": ["Fire1", 3, "Fire1", ""], "axis": ["Horizontal"], "axes": "Vertical"})";
    eng::Log::ClearCapture();
    eng::Engine engine(eng::EngineConfig{dir.string()});
    const auto* input = engine.GetSystem<eng::InputSystem>();
    EXPECT_TRUE(input->HasButton("Fire1"));
    // The name stands under the unknown key "axis", so it defines nothing.
    EXPECT_FALSE(input->HasAxis("Horizontal"));
    EXPECT_EQ(eng::Log::Count(file + ": \"buttons\" entry 1 must be a name in quotes"), 1);
    EXPECT_EQ(eng::Log::Count(file + ": \"buttons\" entry 2: \"Fire1\" is listed twice"), 1);
    EXPECT_EQ(eng::Log::Count(file + ": \"buttons\" entry 3 must be a name in quotes"), 1);
    EXPECT_EQ(eng::Log::Count(file + ": unknown key \"axis\""), 1);
    EXPECT_EQ(eng::Log::Count(file + ": \"axes\" must be a list of names"), 1);
  }
  {
    // Opening the file again empties it first. The text is 13 characters long, so the parser
    // reports column 14, just past its end.
    std::ofstream(file) << "{\"buttons\": [";
    eng::Log::ClearCapture();
    eng::Engine engine(eng::EngineConfig{dir.string()});
    EXPECT_EQ(eng::Log::Count(file + ": not valid JSON at line 1, column 14: "), 1);
  }
}

}  // namespace
