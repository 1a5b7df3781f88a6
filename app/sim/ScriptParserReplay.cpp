// The statements a recording is written in (see app/sim/ScenarioRecorder.h): its header, its frames
// and the input that reached the engine in each.
#include <climits>
#include <cmath>
#include <optional>

#include "app/sim/ScriptError.h"
#include "app/sim/ScriptParser.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/InputCode.h"

namespace sim {
namespace {

// An empty result means the word names no phase; callers must test it before use, and each caller
// decides which of the five phases it accepts.
std::optional<eng::TouchPhase> PhaseOf(const std::string& word) {
  if (word == "begin") return eng::TouchPhase::Began;
  if (word == "move") return eng::TouchPhase::Moved;
  if (word == "stay") return eng::TouchPhase::Stationary;
  if (word == "end") return eng::TouchPhase::Ended;
  if (word == "cancel") return eng::TouchPhase::Canceled;
  return std::nullopt;
}

}  // namespace

// Expects `word` to be consumed already, since each branch reads on from the token after it. Once
// a word is recognised, bad operands leave through Fail rather than the null return, so null can't
// hide a malformed line.
std::optional<Statement::Action> ScriptParser::ParseReplay(const std::string& word) {
  if (word == "recording") {
    // The flag is the statement's `end`: false opens a recording, true closes it.
    // AcceptTruncatedRecording reads it to tell whether the recording was finished.
    if (AcceptWord("start")) return Statement::Recording{false};
    if (AcceptWord("end")) return Statement::Recording{true};
    Fail("recording takes start or end");
  }
  if (word == "content-version") {
    return Statement::ContentVersion{ParseName("content-version takes the version the recording was made with")};
  }
  if (word == "seed") {
    const Token& t = Next("seed takes a whole number 0 or above");
    // The token carries its number as a double, so the bound is checked before the cast to an
    // unsigned integer; a negative or too large value must not reach that cast. A number written
    // with a fraction or exponent, such as 5.0, is refused as well.
    if (t.kind != Token::Kind::Number || !t.integer || t.number < 0 || t.number > 9007199254740992.0)
      Fail("seed takes a whole number 0 or above, not " + t.text);
    return Statement::Seed{static_cast<std::uint64_t>(t.number)};
  }
  if (word == "frame-ms") {
    Statement::FrameLengths frames;
    // Takes every remaining token of the line, so one statement can hold the lengths of many
    // frames in order.
    while (Peek()) {
      const double ms = ParseNumber("frame-ms takes frame lengths in milliseconds");
      // Written as a negated range so that NaN, which fails both comparisons, is refused too. Zero
      // is allowed. A length of 16.67 passes, then rounds to 167 tenths and is stored as 0.0167
      // seconds.
      if (!(ms >= 0 && ms <= 10000)) Fail("frame-ms takes frame lengths from 0 to 10000 milliseconds");
      // Tenths of a millisecond, worked out as the recorder does, so the replay's frame is the very same.
      frames.seconds.push_back(std::round(ms * 10) / 10000.0);
    }
    if (frames.seconds.empty()) Fail("frame-ms takes one or more frame lengths in milliseconds");
    return frames;
  }
  if (word == "input") return ParseInput();
  if (word == "control-hint") {
    const char* usage = "control-hint takes a control and the keys named for it";
    Statement::ControlHint hint;
    hint.control = ParseName(usage);
    hint.keys = ParseName(usage);
    return hint;
  }
  return std::nullopt;
}

// Fills one event whose fields are shared between kinds: `name` holds a button, an axis or an
// operation, and `finger` holds a touch's finger or a key's code. Readers must therefore look at
// `kind` first. Operands are consumed strictly left to right, so the order of the calls is the
// script's syntax.
Statement::Action ScriptParser::ParseInput() {
  const char* usage =
      "input takes touch PHASE FINGER X Y, button NAME down|up, axis NAME VALUE, vbutton NAME down|up, vaxis NAME "
      "VALUE, stick begin|move|end X Y, app pause|resume|quit, call OBJECT Type.Operation, or key NAME";
  using Kind = eng::InputEvent::Kind;
  eng::InputEvent e;
  const std::string what = ParseName(usage);
  const auto point = [&] {
    e.point.x = static_cast<float>(ParseNumber(usage));
    e.point.y = static_cast<float>(ParseNumber(usage));
  };
  const auto held = [&] {
    if (AcceptWord("down")) return true;
    if (AcceptWord("up")) return false;
    Fail(usage);
  };
  if (what == "touch") {
    e.kind = Kind::Touch;
    // For "touch begin 0 512 288" this reads the phase, then finger 0, then the point (512, 288).
    const auto phase = PhaseOf(ParseName(usage));
    if (!phase) Fail(usage);
    e.phase = *phase;
    e.finger = static_cast<int>(ParseWhole(usage, 0, INT_MAX));
    point();
  } else if (what == "button" || what == "vbutton") {
    e.kind = what == "button" ? Kind::EngineButton : Kind::VirtualButton;
    e.name = ParseName(usage);
    e.held = held();
  } else if (what == "axis" || what == "vaxis") {
    e.kind = what == "axis" ? Kind::EngineAxis : Kind::VirtualAxis;
    e.name = ParseName(usage);
    e.value = static_cast<float>(ParseNumber(usage));
  } else if (what == "stick") {
    e.kind = Kind::Stick;
    const auto phase = PhaseOf(ParseName(usage));
    // PhaseOf also knows "stay" and "cancel" for touches; a stick takes only begin, move and end.
    if (!phase || *phase == eng::TouchPhase::Stationary || *phase == eng::TouchPhase::Canceled) Fail(usage);
    e.phase = *phase;
    point();
  } else if (what == "app") {
    if (AcceptWord("pause"))
      e.kind = Kind::AppPause;
    else if (AcceptWord("resume"))
      e.kind = Kind::AppResume;
    else if (AcceptWord("quit"))
      e.kind = Kind::AppQuit;
    else
      Fail(usage);
  } else if (what == "call") {
    e.kind = Kind::Call;
    e.target = ParseName(usage);
    // The type has to be resolved before the operation, which is looked up in that type. The event
    // keeps names, not registry pointers.
    const eng::TypeInfo& type = ParseTypeName();
    if (!AcceptSymbol(".")) Fail(usage);
    e.type = type.name;
    e.name = ParseName(usage);
    const eng::OperationInfo* operation = type.Operation(e.name);
    if (!operation) Fail(type.name + " has no operation \"" + e.name + "\"");
    // The event is given only a target, a type and an operation name, so there would be nowhere to
    // put an argument.
    if (operation->arg != eng::ArgKind::None) Fail("input call takes an operation without an argument");
  } else if (what == "key") {
    e.kind = Kind::Press;
    const std::string name = ParseName(usage);
    const std::optional<int> code = eng::InputCode::ByName(name);
    // Tests whether a code was found, not its value, so a code of 0 would count as a key.
    if (!code) Fail("input key takes a key, mouse button or pad button by its name (\"R\", \"Left Ctrl\", \"Left click\", \"Pad A\"), not \"" + name + "\"");
    e.finger = *code;
  } else {
    Fail(usage);
  }
  return Statement::Input{std::move(e)};
}

// Changes the script only when its first statement is "recording start" and no "recording end"
// follows. It relies on the last entry of `errorLines` belonging to the last entry of
// `script.errors`, because it compares the one and removes the other.
void ScriptParser::AcceptTruncatedRecording(Script& script, const std::vector<int>& errorLines) {
  const auto& statements = script.statements;
  if (statements.empty()) return;
  const auto* first = std::get_if<Statement::Recording>(&statements.front().action);
  if (!first || first->end) return;
  for (const Statement& s : statements)
    if (const auto* r = std::get_if<Statement::Recording>(&s.action); r && r->end) return;
  // The recorder stopped half-way: a last line cut in two is no error, just the end of what it holds.
  const int lastWhole = statements.back().line;
  if (!errorLines.empty() && errorLines.back() > lastWhole) script.errors.pop_back();
  script.truncatedAfter = lastWhole;
}

}  // namespace sim
