/*
 * Turns script text into statements, line by line, with component types and operations already
 * looked up in the type registry. Each line is lexed, then a parser made for that line walks the
 * tokens by the index pos_: the first word picks the statement, shared helpers read its objects,
 * values and conditions, and leftover tokens are an error. Fail throws a ScriptError that Parse
 * catches line by line, so a single pass reports the mistakes of several lines. Whether an object
 * exists is left to the run.
 */
#include "app/sim/ScriptParser.h"

#include <climits>
#include <cmath>
#include <fstream>

#include "app/sim/ScriptError.h"
#include "platform/clock/IsoDateTime.h"
#include "platform/clock/WallClock.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/TypeRegistry.h"

namespace sim {
namespace {

// The longest wait a `run` or an `until ... within` may ask for: a day.
constexpr double kMaxWaitSeconds = 86400;

// Used in error messages only; ParseAction decides what is accepted, so a new statement has to be
// added in both places.
const char* const kStatements =
    "store, clock, load, dt, run, frames, until, call, set, press, release, axis, touch, screen, teleport, aim, hit, "
    "kill, explode, app, log, expect-log, expect-no-log, expect, print";

// ParseSteps lets these three names through without asking the type for a field, so they can
// follow any component.
bool IsBuiltinMember(std::string_view name) {
  return name == "active" || name == "activeInHierarchy" || name == "enabled";
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Marks quoted text, so that a message can tell the text "5" from the number "5".
std::string Describe(const Token& t) {
  return t.kind == Token::Kind::String ? "the text " + Quoted(t.text) : Quoted(t.text);
}

// The phrases complete the messages of ParseCall and CheckArgument, as in "takes a whole number,
// not 2.5".
const char* ArgKindText(eng::ArgKind kind) {
  switch (kind) {
    case eng::ArgKind::None:
      return "nothing";
    case eng::ArgKind::Int:
      return "a whole number";
    case eng::ArgKind::Float:
      return "a number";
    case eng::ArgKind::Bool:
      return "true or false";
    case eng::ArgKind::String:
      return "a text in quotes";
    case eng::ArgKind::Object:
      return "an object";
  }
  return "nothing";
}

}  // namespace

// A failing line adds an error and parsing goes on, so the result can hold statements and errors
// side by side; callers have to ask Ok() to know whether the script is whole.
Script ScriptParser::Parse(std::string_view text) {
  Script script;
  int lineNumber = 0;
  size_t start = 0;
  // The <= gives a text that ends in a newline one last empty line, which yields no statement; the
  // loop ends once start has passed the size.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber;
    try {
      if (auto statement = ParseLine(line, lineNumber)) script.statements.push_back(std::move(*statement));
    } catch (const ScriptError& e) {
      script.errors.push_back(e.what());
    }
    start = end + 1;
  }
  return script;
}

Script ScriptParser::ParseFile(const std::string& path) {
  Script script;
  // Opening the file first gives an unreadable script a message that names its path. Errors added
  // in this method carry no line number.
  if (!std::ifstream(path, std::ios::binary)) {
    script.errors.push_back(path + ": cannot read the script file");
    return script;
  }
  std::string text, error;
  if (!eng::JsonFile::ReadText(path, eng::JsonFile::kMaxBytes, text, error)) {
    script.errors.push_back(error);
    return script;
  }
  return Parse(text);
}

std::optional<Statement> ScriptParser::ParseLine(std::string_view line, int lineNumber) {
  try {
    ScriptLexer lexer(line);
    // Blank and comment-only lines give no statement, but Parse has already counted them, so later
    // line numbers stay right.
    if (lexer.Tokens().empty()) return std::nullopt;
    ScriptParser parser(lexer, lineNumber);
    // The lexer ends with this call, so the statement takes its source line as a string of its own
    // rather than as a view.
    return Statement{lineNumber, lexer.Rest(0), parser.ParseStatement()};
  } catch (const ScriptError& e) {
    if (e.Line() > 0) throw;
    throw e.AtLine(lineNumber);
  }
}

// ---------------------------------------------------------------------------------------------
// Statements.

Statement::Action ScriptParser::ParseStatement() {
  Statement::Action action = ParseAction();
  // One check here covers every statement: tokens that its parsing left over are refused, so dt
  // 0.1 0.2 fails on the 0.2.
  ExpectEnd();
  return action;
}

// Dispatches on the first word, which must be unquoted; each branch then reads its own operands
// from pos_ onwards.
Statement::Action ScriptParser::ParseAction() {
  const Token& head = Next("a statement");
  if (head.kind != Token::Kind::Word) Fail("a line starts with a statement (" + std::string(kStatements) + ")");
  const std::string& word = head.text;
  if (word == "store") return ParseStore();
  if (word == "clock") return ParseClock();
  if (word == "load") return ParseLoad();
  if (word == "dt") {
    const double seconds = ParseNumber("dt takes the frame length in seconds");
    if (seconds <= 0 || seconds > 10) Fail("dt takes a frame length above 0 and up to 10 seconds");
    return Statement::SetDt{seconds};
  }
  if (word == "run") {
    const double seconds = ParseNumber("run takes a number of seconds");
    if (!(seconds >= 0 && seconds <= kMaxWaitSeconds)) Fail("run takes 0 to 86400 seconds (a day of game time)");
    return Statement::Run{seconds};
  }
  if (word == "frames") {
    return Statement::Frames{ParseWhole("frames takes a whole number of frames", 0, LONG_MAX)};
  }
  if (word == "until") {
    Statement::Until until;
    // ParseCondition stops at the first token it cannot use, which leaves "within" for the test
    // below. Without that word, until.within keeps its default.
    until.condition = ParseCondition();
    if (AcceptWord("within")) {
      until.within = ParseNumber("within takes a number of seconds");
      if (!(until.within > 0 && until.within <= kMaxWaitSeconds))
        Fail("within takes a number of seconds above 0, up to 86400 (a day of game time)");
    }
    return until;
  }
  if (word == "call") return ParseCall();
  if (word == "set") return ParseSet();
  if (word == "press" || word == "release") {
    return Statement::Button{ParseName("press and release take a button name"), word == "press"};
  }
  if (word == "axis") {
    Statement::Axis axis;
    axis.name = ParseName("axis takes an axis name and a value");
    axis.value = static_cast<float>(ParseNumber("axis takes an axis name and a value"));
    return axis;
  }
  if (word == "touch") return ParseTouch();
  if (word == "screen") {
    const char* usage = "screen takes a width and a height in pixels";
    Statement::Screen screen;
    screen.width = static_cast<int>(ParseWhole(usage, 1, 16384));
    screen.height = static_cast<int>(ParseWhole(usage, 1, 16384));
    return screen;
  }
  if (word == "teleport") return ParseTeleport();
  if (word == "aim") return ParseShooter(Statement::Shooter::Action::Aim);
  if (word == "hit") return ParseShooter(Statement::Shooter::Action::Hit);
  if (word == "kill") return ParseShooter(Statement::Shooter::Action::Kill);
  if (word == "explode") return ParseShooter(Statement::Shooter::Action::Explode);
  if (word == "app") return ParseApp();
  if (word == "log") {
    if (!AcceptWord("mark")) Fail("log takes mark");
    return Statement::LogMark{};
  }
  if (word == "expect-log") return ParseExpectLog();
  if (word == "expect-no-log") {
    const Token& t = Next("expect-no-log takes a text in quotes");
    if (t.kind != Token::Kind::String) Fail("expect-no-log takes a text in quotes");
    return Statement::ExpectNoLog{t.text};
  }
  if (word == "expect") return Statement::Expect{ParseCondition()};
  if (word == "print") return Statement::Print{ParseValue(Context::Value)};
  Fail("unknown statement " + Quoted(word) + " (statements: " + kStatements + ")");
}

Statement::Action ScriptParser::ParseStore() {
  const char* usage = "store takes set KEY N, set-string KEY \"text\" or clear";
  if (AcceptWord("clear")) return Statement::StoreClear{};
  // The lexer keeps set-string as one word, so this test cannot match the start of it.
  if (AcceptWord("set")) {
    Statement::StoreSet set;
    set.key = ParseName("store set takes a key and a whole number");
    set.value = static_cast<int>(ParseWhole("store set takes a key and a whole number", INT_MIN, INT_MAX));
    return set;
  }
  if (AcceptWord("set-string")) {
    Statement::StoreSetString set;
    set.key = ParseName("store set-string takes a key and a text in quotes");
    const Token& t = Next("store set-string takes a key and a text in quotes");
    // A bare number is refused even though it could be stored as text: it has to be written "5",
    // not 5.
    if (t.kind != Token::Kind::String) Fail("store set-string takes a key and a text in quotes");
    set.value = t.text;
    return set;
  }
  Fail(usage);
}

Statement::Action ScriptParser::ParseClock() {
  const bool set = AcceptWord("set");
  if (!set && !AcceptWord("advance")) Fail("clock takes set 2026-12-22T10:00:00 or advance 24h / 90m / 5s");
  const Token* first = Peek();
  if (!first)
    Fail(set ? "clock set takes a local date-time like 2026-12-22T10:00:00"
             : "clock advance takes a duration like 24h, 90m or 5s");
  // Date-times and durations are read as written, not as tokens.
  const std::string text = lexer_.Rest(first->begin);
  // Rest has taken the tail as one string, although the lexer had cut it up: 2026-12-22T10:00:00
  // is five tokens. Moving to the end marks them as used; otherwise ExpectEnd would refuse the
  // line.
  pos_ = tokens_.size();
  if (set) {
    // Parsed only to check it; the statement carries the text as written.
    if (!eng::IsoDateTime::Parse(text))
      Fail("bad date-time \"" + text + "\": write a local date-time like 2026-12-22T10:00:00");
    return Statement::ClockSet{text};
  }
  std::string error;
  const auto seconds = eng::WallClock::ParseDuration(text, error);
  if (!seconds) Fail(error);
  return Statement::ClockAdvance{*seconds};
}

// A number fills the index and leaves the name empty, anything else fills the name and sets the
// index to -1. So load 2 gives 2 and "", while load "2" gives -1 and "2".
Statement::Action ScriptParser::ParseLoad() {
  const Token& t = Next("load takes a build index or a scene name");
  if (t.kind == Token::Kind::Number) {
    if (!t.integer || t.number < 0 || t.number > INT_MAX) Fail("load takes a build index 0 or above, or a scene name");
    return Statement::Load{static_cast<int>(t.number), ""};
  }
  if (t.kind != Token::Kind::Word && t.kind != Token::Kind::String) Fail("load takes a build index or a scene name");
  return Statement::Load{-1, t.text};
}

Statement::Action ScriptParser::ParseCall() {
  Statement::Call call;
  call.object = ParseObject();
  const Token* word = Peek();
  if (!word || word->kind != Token::Kind::Word)
    Fail("call takes an object, then Type.Operation or SetActive, then an argument if the operation takes one");
  // These defaults describe SetActive, which takes a bool and belongs to the object itself; the
  // branch for Type.Operation replaces both.
  eng::ArgKind wanted = eng::ArgKind::Bool;
  std::string what = "SetActive";
  const Token* dot = Peek(1);
  // SetActive followed by a dot is read as a type name, so a component type of that name could
  // still be called.
  if (word->text == "SetActive" && !(dot && dot->IsSymbol("."))) {
    ++pos_;
  } else {
    call.type = &ParseTypeName();
    if (!AcceptSymbol(".")) Fail("call takes Type.Operation after the object");
    const std::string opName = ParseName("call takes Type.Operation after the object");
    call.operation = call.type->Operation(opName);
    if (!call.operation) Fail(call.type->name + " has no operation " + Quoted(opName));
    wanted = call.operation->arg;
    what = call.type->name + "." + opName;
  }
  // A missing argument is an error unless the operation takes none, and a surplus one is refused
  // below, so the run can rely on call.arg matching the operation's need.
  if (!Peek()) {
    if (wanted != eng::ArgKind::None) Fail(what + " needs an argument: " + ArgKindText(wanted));
    return call;
  }
  if (wanted == eng::ArgKind::None) Fail(what + " takes no argument");
  // An object argument needs its own route: ParseValue in the Value context would read a plain
  // "Door" as text, while ParseObject reads it as an object path.
  call.arg = wanted == eng::ArgKind::Object ? ParseObject() : ParseValue(Context::Value);
  CheckArgument(*call.arg, wanted, what);
  return call;
}

Statement::Action ScriptParser::ParseSet() {
  const char* usage = "set takes an object, Type.field and a value";
  Statement::Set set;
  set.object = ParseObject();
  set.type = &ParseTypeName();
  if (!AcceptSymbol(".")) Fail(usage);
  set.fieldName = ParseName(usage);
  // enabled is not looked up among the type's fields: set.field stays null for it, and that null
  // later demands a boolean value.
  if (set.fieldName != "enabled") {
    set.field = set.type->Field(set.fieldName);
    if (!set.field) Fail(set.type->name + " has no field " + Quoted(set.fieldName));
  }
  const Token* value = Peek();
  if (!value) Fail(usage);
  // The value is scene-file JSON, so every field type is written the way scene files write it.
  const std::string text = lexer_.Rest(value->begin);
  // The whole rest of the line belongs to the JSON value, so its tokens count as used before
  // ExpectEnd looks.
  pos_ = tokens_.size();
  // With the last argument false, bad JSON comes back as a discarded value instead of an
  // exception, so the error can go through Fail and get its script line.
  set.value = nlohmann::json::parse(text, nullptr, false);
  if (set.value.is_discarded())
    Fail("the value " + text +
         " is not written as in a scene file (numbers, true/false, \"text\", \"@path\", [x, y, z])");
  // Only enabled has its value type checked here; for a declared field, any well-formed JSON
  // passes this method.
  if (!set.field && !set.value.is_boolean()) Fail("enabled takes true or false");
  return set;
}

Statement::Action ScriptParser::ParseTouch() {
  const char* usage = "touch takes begin, move, stay, end or cancel, then a finger number and x y in layout units";
  const std::string phase = ParseName(usage);
  Statement::TouchEvent touch;
  if (phase == "begin")
    touch.phase = eng::TouchPhase::Began;
  else if (phase == "move")
    touch.phase = eng::TouchPhase::Moved;
  else if (phase == "stay")
    touch.phase = eng::TouchPhase::Stationary;
  else if (phase == "end")
    touch.phase = eng::TouchPhase::Ended;
  else if (phase == "cancel")
    touch.phase = eng::TouchPhase::Canceled;
  else
    Fail(usage);
  touch.finger = static_cast<int>(ParseWhole(usage, 0, INT_MAX));
  // Each coordinate is read in a statement of its own because reading moves pos_, so x must come
  // before y: touch begin 0 120 80 is finger 0 at (120, 80).
  touch.position.x = static_cast<float>(ParseNumber(usage));
  touch.position.y = static_cast<float>(ParseNumber(usage));
  return touch;
}

// The destination is either an object or three numbers, and the two forms exclude each other:
// teleport "Player" to "Door" sets target, teleport "Player" 0 1.5 -3 sets position.
Statement::Action ScriptParser::ParseTeleport() {
  const char* usage = "teleport takes an object, then x y z or \"to\" and another object";
  Statement::Teleport teleport;
  teleport.object = ParseObject();
  if (AcceptWord("to")) {
    teleport.target = ParseObject();
    return teleport;
  }
  teleport.position.x = static_cast<float>(ParseNumber(usage));
  teleport.position.y = static_cast<float>(ParseNumber(usage));
  teleport.position.z = static_cast<float>(ParseNumber(usage));
  return teleport;
}

Statement::Action ScriptParser::ParseShooter(Statement::Shooter::Action action) {
  Statement::Shooter shooter;
  shooter.action = action;
  shooter.object = ParseObject();
  // Only hit reads a number. After aim, kill or explode it stays unread and ExpectEnd refuses it;
  // a hit without one leaves damage unset, which is not the same as 0.
  if (action == Statement::Shooter::Action::Hit && Peek()) {
    shooter.damage = ParseNumber("hit takes an object and an optional damage");
    if (*shooter.damage < 0) Fail("hit takes a damage of 0 or more");
  }
  return shooter;
}

Statement::Action ScriptParser::ParseApp() {
  if (AcceptWord("pause")) return Statement::App{Statement::App::Event::Pause};
  if (AcceptWord("resume")) return Statement::App{Statement::App::Event::Resume};
  if (AcceptWord("quit")) return Statement::App{Statement::App::Event::Quit};
  if (AcceptWord("restart")) return Statement::App{Statement::App::Event::Restart};
  Fail("app takes pause, resume, quit or restart");
}

Statement::Action ScriptParser::ParseExpectLog() {
  const char* usage = "expect-log takes a text in quotes and an optional count N";
  const Token& t = Next(usage);
  if (t.kind != Token::Kind::String) Fail(usage);
  // No count and count 0 are different requests, so a missing count stays nullopt.
  Statement::ExpectLog expect{t.text, std::nullopt};
  if (AcceptWord("count"))
    expect.count = static_cast<int>(ParseWhole("count takes a whole number 0 or above", 0, INT_MAX));
  return expect;
}

// ---------------------------------------------------------------------------------------------
// Values and conditions.

ValueExpression ScriptParser::ParseValue(Context context) {
  // Reads one value by its first token, looking one token further where that token alone is
  // ambiguous, then appends the steps that follow an object or component.
  const char* usage =
      "expected a value: a number, true/false, \"text\", an object (\"Name\", \"Path/To/Object\", Type[i]) with "
      ".active, :Type.field..., or store.KEY, time.scale/game/real/frame, scene.name/index, log.count \"text\", audio.heard \"clip\"";
  const size_t first = pos_;
  ValueExpression value;
  const Token& t = Next(usage);
  const Token* after = Peek();
  const bool stepFollows = after && (after->IsSymbol(":") || after->IsSymbol(".") || after->IsSymbol("["));
  if (t.kind == Token::Kind::Number) {
    // Whole numbers that fit become int, others stay double: 5 is an int, 3000000000 and 5.0 are
    // doubles. CheckArgument depends on this split.
    value.literal =
        t.integer && std::fabs(t.number) <= INT_MAX ? eng::Value(static_cast<int>(t.number)) : eng::Value(t.number);
  } else if (t.kind == Token::Kind::String) {
    // A quoted text names an object where an object is required or a step follows: "Door".active
    // starts at an object, while "Door" after == is plain text.
    if (context == Context::Object || stepFollows) {
      value.root = ValueExpression::Root::ObjectPath;
      value.name = t.text;
    } else {
      value.literal = t.text;
    }
  } else if (t.IsWord("true") || t.IsWord("false")) {
    value.literal = t.text == "true";
  } else if (t.kind == Token::Kind::Word && after && after->IsSymbol("[")) {
    // Steps back onto the type name so that ParseTypeName can read and check it.
    --pos_;
    value.type = &ParseTypeName();
    // Sure to match, as the branch was chosen because this symbol follows the name.
    AcceptSymbol("[");
    value.index = static_cast<int>(ParseWhole("Type[i] takes a whole number 0 or above", 0, INT_MAX));
    if (!AcceptSymbol("]")) Fail("Type[i] needs its closing ]");
    value.root = ValueExpression::Root::TypeIndex;
  } else if (t.kind == Token::Kind::Word && after && after->IsSymbol(".") &&
             (t.text == "store" || t.text == "time" || t.text == "scene" || t.text == "log" || t.text == "audio")) {
    // Skips the dot. The five words are special only in front of one; elsewhere they are ordinary
    // words.
    ++pos_;
    const Token& member = Next(usage);
    const std::string& m = member.text;
    // Any key is accepted, quoted or not, since the parser has no list of keys to check against.
    if (t.text == "store" && (member.kind == Token::Kind::Word || member.kind == Token::Kind::String)) {
      value.root = ValueExpression::Root::StoreKey;
      value.name = m;
    } else if (t.text == "time" && m == "scale")
      value.root = ValueExpression::Root::TimeScale;
    else if (t.text == "time" && m == "game")
      value.root = ValueExpression::Root::TimeGame;
    else if (t.text == "time" && m == "real")
      value.root = ValueExpression::Root::TimeReal;
    else if (t.text == "time" && m == "frame")
      value.root = ValueExpression::Root::TimeFrame;
    else if (t.text == "scene" && m == "name")
      value.root = ValueExpression::Root::SceneName;
    else if (t.text == "scene" && m == "index")
      value.root = ValueExpression::Root::SceneIndex;
    else if (t.text == "log" && m == "count") {
      // The text is a separate token after the member, as in log.count "saved", and becomes part
      // of the value.
      const Token& text = Next("log.count takes a text in quotes");
      if (text.kind != Token::Kind::String) Fail("log.count takes a text in quotes");
      value.root = ValueExpression::Root::LogCount;
      value.name = text.text;
    } else if (t.text == "audio" && m == "heard") {
      const Token& clip = Next("audio.heard takes a clip name in quotes");
      if (clip.kind != Token::Kind::String) Fail("audio.heard takes a clip name in quotes");
      value.root = ValueExpression::Root::AudioHeard;
      value.name = clip.text;
    } else {
      Fail("unknown value " + t.text + "." + m + " (" + usage + ")");
    }
  } else {
    Fail(std::string(usage) + ", not " + Describe(t));
  }
  // Only these two roots can be walked further. On the others a step is an error, so time.scale.x
  // fails with "nothing follows time.scale".
  const bool walks = value.root == ValueExpression::Root::ObjectPath || value.root == ValueExpression::Root::TypeIndex;
  if (walks)
    ParseSteps(value);
  else if (const Token* extra = Peek(); extra && (extra->IsSymbol(":") || extra->IsSymbol(".") || extra->IsSymbol("[")))
    Fail("nothing follows " + TextOf(first, pos_) + " (only objects and components have fields)");
  // Keeps the source spelling, quotes included, for messages such as the one in CheckArgument.
  value.text = TextOf(first, pos_);
  return value;
}

void ScriptParser::ParseSteps(ValueExpression& value) {
  // Holds the type while the walk stands on a component and is null elsewhere. In
  // "Boss":Health.current.x, current is checked against Health, but x is not checked here.
  const eng::TypeInfo* knownType = value.root == ValueExpression::Root::TypeIndex ? value.type : nullptr;
  while (const Token* t = Peek()) {
    ValueExpression::Step step;
    if (t->IsSymbol(":")) {
      ++pos_;
      step.kind = ValueExpression::Step::Kind::Component;
      step.type = &ParseTypeName();
      step.name = step.type->name;
      knownType = step.type;
    } else if (t->IsSymbol(".")) {
      ++pos_;
      step.kind = ValueExpression::Step::Kind::Member;
      step.name = ParseName("a . is followed by a field name");
      // Right after a component the field is known here; deeper fields are checked when they are read.
      if (knownType && !IsBuiltinMember(step.name) && !knownType->Field(step.name))
        Fail(knownType->name + " has no field or property " + Quoted(step.name));
      // The type of the field just read is not followed, so the next name must not be checked
      // against the old component.
      knownType = nullptr;
    } else if (t->IsSymbol("[")) {
      ++pos_;
      step.kind = ValueExpression::Step::Kind::Index;
      step.index = static_cast<int>(ParseWhole("[i] takes a whole number 0 or above", 0, INT_MAX));
      if (!AcceptSymbol("]")) Fail("[i] needs its closing ]");
      knownType = nullptr;
    } else {
      break;
    }
    value.steps.push_back(std::move(step));
  }
}

ValueExpression ScriptParser::ParseObject() {
  // Remembers the first token before ParseValue consumes it, so the message can say what stood
  // where the object should be.
  const Token* t = Peek();
  ValueExpression value = ParseValue(Context::Object);
  // The Object context turns a quoted text into a path, but numbers, true and roots such as
  // store.KEY still parse as values and have to be refused here.
  if (value.root != ValueExpression::Root::ObjectPath && value.root != ValueExpression::Root::TypeIndex)
    Fail("expected an object (\"Name\", \"Path/To/Object\", Type[i] or a path to one), not " +
         (t ? Describe(*t) : std::string("nothing")));
  return value;
}

// Collects terms joined by "and"; there is no "or". For example, store.coins == 5 and
// "Door".active gives two terms, the first with a right side, the second with a left side alone.
Condition ScriptParser::ParseCondition() {
  Condition condition;
  for (;;) {
    Condition::Term term;
    term.left = ParseValue(Context::Value);
    if (const Token* op = Peek(); op && op->kind == Token::Kind::Compare) {
      ++pos_;
      const std::string& o = op->text;
      // The lexer makes Compare tokens from six spellings only, so the last branch can only be >=.
      term.op = o == "=="   ? Condition::Compare::Equal
                : o == "!=" ? Condition::Compare::NotEqual
                : o == "<"  ? Condition::Compare::Less
                : o == "<=" ? Condition::Compare::LessEqual
                : o == ">"  ? Condition::Compare::Greater
                            : Condition::Compare::GreaterEqual;
      term.right = ParseValue(Context::Value);
    } else if (term.left.IsLiteral()) {
      // A literal on its own would not depend on the run at all, so expect true is refused, while
      // a lone looked-up value may stand.
      Fail("a condition compares two values with == != < <= > >=, or is one true/false value");
    }
    condition.terms.push_back(std::move(term));
    // Any other word ends the condition and stays unread for the caller, which is how until finds
    // its "within".
    if (!AcceptWord("and")) break;
  }
  return condition;
}

// Callers store the address of the result in statements, so the registry's entry must stay in
// place as long as the script is used.
const eng::TypeInfo& ScriptParser::ParseTypeName() {
  const std::string name = ParseName("expected a component type name");
  const eng::TypeInfo* type = eng::TypeRegistry::Instance().Find(name);
  if (!type) Fail("unknown component type " + Quoted(name));
  return *type;
}

void ScriptParser::CheckArgument(const ValueExpression& arg, eng::ArgKind kind, const std::string& what) const {
  if (!arg.IsLiteral()) return;  // worked out when the line runs
  const eng::Value& v = arg.literal;
  bool ok = false;
  switch (kind) {
    case eng::ArgKind::Int:
      // Strict on purpose of the int and double split in ParseValue: 5 passes, 5.0 does not. Float
      // below takes either.
      ok = std::holds_alternative<int>(v.Raw());
      break;
    case eng::ArgKind::Float:
      ok = v.IsNumber();
      break;
    case eng::ArgKind::Bool:
      ok = v.IsBool();
      break;
    case eng::ArgKind::String:
      ok = v.IsString();
      break;
    case eng::ArgKind::None:
    // Neither kind can be met by a literal: ParseCall refuses arguments for None itself and reads
    // Object arguments through ParseObject.
    case eng::ArgKind::Object:
      ok = false;
      break;
  }
  if (!ok) Fail(what + " takes " + ArgKindText(kind) + ", not " + arg.text);
}

// ---------------------------------------------------------------------------------------------
// Tokens.

double ScriptParser::ParseNumber(const char* what) {
  const Token& t = Next(what);
  if (t.kind != Token::Kind::Number) Fail(std::string(what) + ", not " + Describe(t));
  return t.number;
}

// Callers that narrow the result to int pass bounds within int's range, so their casts keep the
// value.
long ScriptParser::ParseWhole(const char* what, long min, long max) {
  const Token& t = Next(what);
  // Goes by the spelling the lexer recorded, so 3 is accepted and 3.0 is not.
  if (t.kind != Token::Kind::Number || !t.integer) Fail(std::string(what) + ", not " + Describe(t));
  if (t.number < static_cast<double>(min) || t.number > static_cast<double>(max))
    Fail(std::string(what) + ": " + t.text + " is out of range");
  return static_cast<long>(t.number);
}

// Takes a bare word or a quoted text, so names with spaces or names made of digits can be given in
// quotes; a bare 1 is a number and fails.
std::string ScriptParser::ParseName(const char* what) {
  const Token& t = Next(what);
  if (t.kind != Token::Kind::Word && t.kind != Token::Kind::String) Fail(std::string(what) + ", not " + Describe(t));
  return t.text;
}

// Looks without consuming, and returns null past the last token, which callers use as the test for
// the end of the line.
const Token* ScriptParser::Peek(size_t ahead) const {
  return pos_ + ahead < tokens_.size() ? &tokens_[pos_ + ahead] : nullptr;
}

// Consumes a token or fails with the caller's usage text, so callers need no end-of-line check of
// their own.
const Token& ScriptParser::Next(const char* expected) {
  if (pos_ >= tokens_.size()) Fail(std::string(expected) + ", but the line ends");
  return tokens_[pos_++];
}

// Moves on only when the word matches, so callers can try one alternative after another at the
// same place.
bool ScriptParser::AcceptWord(const char* word) {
  if (const Token* t = Peek(); t && t->IsWord(word)) {
    ++pos_;
    return true;
  }
  return false;
}

bool ScriptParser::AcceptSymbol(const char* symbol) {
  if (const Token* t = Peek(); t && t->IsSymbol(symbol)) {
    ++pos_;
    return true;
  }
  return false;
}

void ScriptParser::ExpectEnd() const {
  if (const Token* t = Peek()) Fail("unexpected " + Describe(*t) + " at the end of the statement");
}

std::string ScriptParser::TextOf(size_t firstToken, size_t endToken) const {
  // An empty or out-of-range span gives an empty text, which also keeps endToken - 1 from wrapping
  // below zero.
  if (firstToken >= endToken || endToken > tokens_.size()) return "";
  // Token offsets count from the start of the line, and Code() is a prefix of that line, so they
  // index it directly.
  const size_t begin = tokens_[firstToken].begin, end = tokens_[endToken - 1].end;
  return std::string(lexer_.Code().substr(begin, end - begin));
}

// Never returns, which is why methods with a result may end in a call to it and why code after a
// failed check can rely on that check.
void ScriptParser::Fail(const std::string& message) const { throw ScriptError(line_, message); }

}  // namespace sim
