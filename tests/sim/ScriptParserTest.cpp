/*
 * Checks how script text becomes statements, without running one. Single lines go through
 * ParseLine, which yields a Statement, gives nothing for a blank or comment line, or throws a
 * ScriptError carrying the line number. Whole texts go through Parse or ParseFile, which collect
 * errors in the returned Script beside the statements that were good. Two tables cover accepted
 * and refused lines, and the tests after them look inside the parsed values. Component types,
 * fields and operations are checked while parsing, so the rows depend on a known type Gadget with
 * the members used here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "app/sim/ScriptError.h"
#include "app/sim/ScriptParser.h"

namespace {

using sim::Statement;
using sim::ValueExpression;

// Gives the position of T among the alternatives of the Action variant by storing a default-built
// T and asking for its index. The tables thus name types and keep working when the alternatives
// are reordered. T must be default-constructible and convert to exactly one alternative.
template <class T>
size_t KindOf() {
  return Statement::Action(T{}).index();
}

// An empty result is turned into an exception, since dereferencing an empty optional is undefined
// behaviour. A ScriptError passes straight through to the caller. The line number is fixed at 1.
Statement ParseOne(const std::string& line) {
  auto statement = sim::ScriptParser::ParseLine(line, 1);
  if (!statement) throw std::runtime_error("nothing parsed from: " + line);
  return *statement;
}

struct GoodLine {
  const char* line;
  size_t kind;
};
// Makes GoogleTest name a failing row by its line rather than by the struct's bytes.
void PrintTo(const GoodLine& c, std::ostream* os) { *os << c.line; }

class EveryStatementForm : public ::testing::TestWithParam<GoodLine> {};

TEST_P(EveryStatementForm, Parses) {
  const GoodLine& c = GetParam();
  Statement s;
  // ASSERT ends the test on a throw, because s would still be the default statement and the checks
  // below would report a misleading kind.
  ASSERT_NO_THROW(s = ParseOne(c.line)) << c.line;
  EXPECT_EQ(s.action.index(), c.kind) << c.line;
  EXPECT_EQ(s.line, 1);
}

// A row proves the kind of statement and not its values. Several words share a kind: press and
// release give Button, and aim, hit, kill and explode give Shooter. A # starts a comment except
// inside quotes, which the set-string row shows: cut at the #, its quote would be left open.
// Gadget.Scale has rows for 0.5 and 2, as a whole number is accepted where a fraction is allowed.
INSTANTIATE_TEST_SUITE_P(
    Table, EveryStatementForm,
    ::testing::Values(
        GoodLine{"store set EarnedCoins 3500   # coins", KindOf<Statement::StoreSet>()},
        GoodLine{"store set-string Name \"Ann # not a comment\"", KindOf<Statement::StoreSetString>()},
        GoodLine{"store clear", KindOf<Statement::StoreClear>()},
        GoodLine{"clock set 2026-12-22T10:00:00", KindOf<Statement::ClockSet>()},
        GoodLine{"clock advance 90m", KindOf<Statement::ClockAdvance>()}, GoodLine{"load 3", KindOf<Statement::Load>()},
        GoodLine{"load MainMenu", KindOf<Statement::Load>()}, GoodLine{"dt 0.0166667", KindOf<Statement::SetDt>()},
        GoodLine{"run 2.5", KindOf<Statement::Run>()}, GoodLine{"frames 3", KindOf<Statement::Frames>()},
        GoodLine{"until time.game >= 1 within 30", KindOf<Statement::Until>()},
        GoodLine{"until \"Drawer\".active", KindOf<Statement::Until>()},
        GoodLine{"call \"Bench\" Gadget.Ping", KindOf<Statement::Call>()},
        GoodLine{"call \"Bench\" Gadget.Add 3", KindOf<Statement::Call>()},
        GoodLine{"call Gadget[1] Gadget.Scale 0.5", KindOf<Statement::Call>()},
        GoodLine{"call \"Bench\" Gadget.Scale 2", KindOf<Statement::Call>()},
        GoodLine{"call \"Bench\" Gadget.Arm true", KindOf<Statement::Call>()},
        GoodLine{"call \"Bench\" Gadget.Rename \"new name\"", KindOf<Statement::Call>()},
        GoodLine{"call \"Bench\" Gadget.Point \"Stool\"", KindOf<Statement::Call>()},
        GoodLine{"call \"Bench\" Gadget.Add store.Bonus", KindOf<Statement::Call>()},
        GoodLine{"call \"Bench\" Gadget.Countdown 3", KindOf<Statement::Call>()},
        GoodLine{"call \"Canvas/Pause Panel\" SetActive true", KindOf<Statement::Call>()},
        GoodLine{"call \"Bench\":Gadget.partner Gadget.Ping", KindOf<Statement::Call>()},
        GoodLine{"set \"Bench\" Gadget.count 5", KindOf<Statement::Set>()},
        GoodLine{"set \"Bench\" Gadget.partner \"@Stool\"", KindOf<Statement::Set>()},
        GoodLine{"set \"Bench\" Gadget.offset [1, 2, 3]  # a vector", KindOf<Statement::Set>()},
        GoodLine{"set \"Bench\" Gadget.enabled false", KindOf<Statement::Set>()},
        GoodLine{"press Fire", KindOf<Statement::Button>()},
        GoodLine{"release \"Jump Button\"", KindOf<Statement::Button>()},
        GoodLine{"axis Horizontal -0.5", KindOf<Statement::Axis>()},
        GoodLine{"touch begin 0 100 200", KindOf<Statement::TouchEvent>()},
        GoodLine{"touch move 0 110.5 200", KindOf<Statement::TouchEvent>()},
        GoodLine{"touch end 1 110 200", KindOf<Statement::TouchEvent>()},
        GoodLine{"teleport \"Stool\" 1 -2 3.5", KindOf<Statement::Teleport>()},
        GoodLine{"teleport \"Stool\" to \"Bench\"", KindOf<Statement::Teleport>()},
        GoodLine{"aim \"Sniper A\"", KindOf<Statement::Shooter>()},
        GoodLine{"hit \"Sniper A\" 25", KindOf<Statement::Shooter>()},
        GoodLine{"hit \"Sniper A\"", KindOf<Statement::Shooter>()},
        GoodLine{"kill Gadget[0]", KindOf<Statement::Shooter>()},
        GoodLine{"explode \"Tower\"", KindOf<Statement::Shooter>()}, GoodLine{"app pause", KindOf<Statement::App>()},
        GoodLine{"app resume", KindOf<Statement::App>()}, GoodLine{"app quit", KindOf<Statement::App>()},
        GoodLine{"log mark", KindOf<Statement::LogMark>()},
        GoodLine{"expect-log \"ping\" count 2", KindOf<Statement::ExpectLog>()},
        GoodLine{"expect-log \"ping\"", KindOf<Statement::ExpectLog>()},
        GoodLine{"expect-no-log \"error\"", KindOf<Statement::ExpectNoLog>()},
        GoodLine{"expect \"Bench\":Gadget.parts[1].active == true and store.X <= 3", KindOf<Statement::Expect>()},
        GoodLine{"expect \"Bench\":Gadget.tint.a > 0.4 and scene.index != 2", KindOf<Statement::Expect>()},
        GoodLine{"expect Gadget[0].enabled", KindOf<Statement::Expect>()},
        GoodLine{"expect time.scale < 1 and time.real >= 2 and time.frame > 0", KindOf<Statement::Expect>()},
        GoodLine{"print log.count \"ping\"", KindOf<Statement::Print>()},
        GoodLine{"print store.\"Level 3 Stars\"", KindOf<Statement::Print>()},
        GoodLine{"print \"Bench\":Gadget.twin.label", KindOf<Statement::Print>()}));

// message is a fragment of the error text, so a row still holds when the words around it change.
struct BadLine {
  const char* line;
  const char* message;
};
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.line; }

class BadLines : public ::testing::TestWithParam<BadLine> {};

// Caught by hand, not with EXPECT_THROW, so that both Line() and the text can be checked. The
// number 7 differs from ParseOne's 1, so a fixed line number would be noticed. FAIL returns from
// the test when no exception came; another exception type escapes the catch and GoogleTest reports
// it as a failure.
TEST_P(BadLines, AreRefusedNamingTheLineAndTheFault) {
  const BadLine& c = GetParam();
  try {
    sim::ScriptParser::ParseLine(c.line, 7);
    FAIL() << "accepted: " << c.line;
  } catch (const sim::ScriptError& e) {
    EXPECT_EQ(e.Line(), 7);
    EXPECT_THAT(e.what(), ::testing::StartsWith("line 7: ")) << c.line;
    EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message)) << c.line;
  }
}

// Limits show at the edges: run takes 0 to 86400 seconds, so 86401 and 1e9 are refused, and
// 3000000000, above the largest signed 32-bit int of 2147483647, is out of range for the store. In
// partner:Gadget.weight the type is written out, so the fault is found without a scene. many
// without quotes is refused here, while "many" in quotes parses and fails when set runs.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLines,
    ::testing::Values(
        BadLine{"jump 3", "unknown statement \"jump\""}, BadLine{"3 frames", "a line starts with a statement"},
        BadLine{"store set Coins many", "store set takes a key and a whole number"},
        BadLine{"store set Coins 1.5", "store set takes a key and a whole number"},
        BadLine{"store set Coins 3000000000", "out of range"},
        BadLine{"store set-string Name Ann", "store set-string takes a key and a text in quotes"},
        BadLine{"store wipe", "store takes set KEY N"}, BadLine{"clock set 2026-13-40T10:00:00", "bad date-time"},
        BadLine{"clock advance 3x", "bad duration"}, BadLine{"clock rewind 3h", "clock takes set"},
        BadLine{"load", "load takes a build index or a scene name, but the line ends"},
        BadLine{"load 3 4", "unexpected \"4\" at the end of the statement"},
        BadLine{"dt 0", "dt takes a frame length above 0"}, BadLine{"run -1", "run takes 0 to 86400 seconds"},
        BadLine{"run 86401", "run takes 0 to 86400 seconds (a day of game time)"},
        BadLine{"run 1e9", "run takes 0 to 86400 seconds"},
        BadLine{"run soon", "run takes a number of seconds"}, BadLine{"frames 2.5", "frames takes a whole number"},
        BadLine{"frames 0x10", "frames takes a whole number of frames, not \"0x10\""},
        BadLine{"until time.game >= 1 within 0", "within takes a number of seconds above 0"},
        BadLine{"until time.game >= 1 within 100000", "up to 86400 (a day of game time)"},
        BadLine{"call \"Bench\" Nope.Ping", "unknown component type \"Nope\""},
        BadLine{"call \"Bench\" Gadget.Fly", "Gadget has no operation \"Fly\""},
        BadLine{"call \"Bench\" Gadget.Add", "Gadget.Add needs an argument: a whole number"},
        BadLine{"call \"Bench\" Gadget.Add 1.5", "Gadget.Add takes a whole number, not 1.5"},
        BadLine{"call \"Bench\" Gadget.Arm 1", "Gadget.Arm takes true or false, not 1"},
        BadLine{"call \"Bench\" Gadget.Rename 4", "Gadget.Rename takes a text in quotes, not 4"},
        BadLine{"call \"Bench\" Gadget.Ping 3", "Gadget.Ping takes no argument"},
        BadLine{"call \"Bench\" SetActive 1", "SetActive takes true or false"},
        BadLine{"call \"Bench\" SetActive", "SetActive needs an argument: true or false"},
        BadLine{"call 3 Gadget.Ping", "expected an object"}, BadLine{"call store.X Gadget.Ping", "expected an object"},
        BadLine{"set \"Bench\" Gadget.weight 3", "Gadget has no field \"weight\""},
        BadLine{"set \"Bench\" Gadget.count many", "is not written as in a scene file"},
        BadLine{"set \"Bench\" Gadget.enabled 1", "enabled takes true or false"},
        BadLine{"set \"Bench\" Gadget.count", "set takes an object, Type.field and a value"},
        BadLine{"expect \"Bench\":Gadget.weight == 1", "Gadget has no field or property \"weight\""},
        BadLine{"expect Gadget[0].weight == 1", "Gadget has no field or property \"weight\""},
        BadLine{"expect Nope[0].active", "unknown component type \"Nope\""},
        BadLine{"expect Gadget[x].active", "Type[i] takes a whole number"},
        BadLine{"expect Gadget[0 == 1", "Type[i] needs its closing ]"},
        BadLine{"expect \"Bench\":Gadget.partner:Gadget.weight == 1", "Gadget has no field or property \"weight\""},
        BadLine{"expect 3", "a condition compares two values"}, BadLine{"expect time.scale = 1", "use == to compare"},
        BadLine{"expect time.scale ! 1", "use != to compare"},
        BadLine{"expect time.speed == 1", "unknown value time.speed"},
        BadLine{"expect store.X.y == 1", "nothing follows store.X"},
        BadLine{"expect time.scale ==", "expected a value"},
        BadLine{"expect \"Bench\".active == true extra", "unexpected \"extra\" at the end"},
        BadLine{"print \"unclosed", "a text in quotes is not closed"},
        BadLine{"print \"bad \\q escape\"", "unknown escape"}, BadLine{"print @Bench", "unexpected character '@'"},
        BadLine{"press 3", "press and release take a button name"},
        BadLine{"axis Horizontal", "axis takes an axis name and a value"},
        BadLine{"touch tap 0 1 2", "touch takes begin, move"}, BadLine{"touch begin 0 1", "touch takes begin, move"},
        BadLine{"teleport \"Stool\" 1 2", "teleport takes an object, then x y z"},
        BadLine{"teleport \"Stool\" to 3", "expected an object"},
        BadLine{"hit \"Bench\" -5", "hit takes a damage of 0 or more"},
        BadLine{"kill \"Bench\" 5", "unexpected \"5\" at the end"},
        BadLine{"app sleep", "app takes pause, resume, quit or restart"}, BadLine{"log clear", "log takes mark"},
        BadLine{"expect-log ping", "expect-log takes a text in quotes"},
        BadLine{"expect-log \"ping\" count -1", "count takes a whole number 0 or above"},
        BadLine{"expect-no-log", "expect-no-log takes a text in quotes"}));

TEST(ScriptParser, BlankAndCommentLinesGiveNothingButCountAsLines) {
  EXPECT_FALSE(sim::ScriptParser::ParseLine("", 1));
  EXPECT_FALSE(sim::ScriptParser::ParseLine("   # only a comment", 2));
  const sim::Script script = sim::ScriptParser::Parse("# title\r\n\r\nload 1\r\n  frames 2 # two\n");
  ASSERT_TRUE(script.Ok());
  ASSERT_EQ(script.statements.size(), 2u);
  EXPECT_EQ(script.statements[0].line, 3);
  EXPECT_EQ(script.statements[1].line, 4);
  EXPECT_EQ(script.statements[1].text, "frames 2");
}

TEST(ScriptParser, EveryBadLineOfAScriptIsListedAndNothingElseIsLost) {
  const sim::Script script = sim::ScriptParser::Parse("load 1\njump\nframes 1\nrun soon\n");
  EXPECT_FALSE(script.Ok());
  EXPECT_EQ(script.statements.size(), 2u);
  ASSERT_EQ(script.errors.size(), 2u);
  EXPECT_THAT(script.errors[0], ::testing::StartsWith("line 2: unknown statement"));
  EXPECT_THAT(script.errors[1], ::testing::StartsWith("line 4: run takes"));
}

// A file that cannot be read does not throw; it comes back as a Script with one error, so callers
// can handle it the way they handle a bad line.
TEST(ScriptParser, AnUnreadableFileIsOneErrorNamingIt) {
  const sim::Script script = sim::ScriptParser::ParseFile("/nonexistent/dir/x.scn");
  ASSERT_EQ(script.errors.size(), 1u);
  EXPECT_THAT(script.errors[0], ::testing::HasSubstr("/nonexistent/dir/x.scn: cannot read"));
}

// std::get throws std::bad_variant_access when the action is of another type, so a wrong kind
// fails the test as well as a wrong value.
TEST(ScriptParser, StatementsCarryTheirValues) {
  const auto store = std::get<Statement::StoreSet>(ParseOne("store set \"Odd Key\" -42").action);
  EXPECT_EQ(store.key, "Odd Key");
  EXPECT_EQ(store.value, -42);

  // 1h30m is 3600 + 1800 = 5400 seconds.
  EXPECT_EQ(std::get<Statement::ClockAdvance>(ParseOne("clock advance 1h30m").action).seconds, 5400);
  EXPECT_EQ(std::get<Statement::ClockSet>(ParseOne("clock set 2026-12-22T10:00:00 # morning").action).text,
            "2026-12-22T10:00:00");

  const auto byIndex = std::get<Statement::Load>(ParseOne("load 3").action);
  EXPECT_EQ(byIndex.index, 3);
  // A scene given by name leaves index at -1, which tells the two forms of load apart.
  const auto byName = std::get<Statement::Load>(ParseOne("load \"Main Menu\"").action);
  EXPECT_EQ(byName.index, -1);
  EXPECT_EQ(byName.name, "Main Menu");

  // Without within, the wait defaults to 30 seconds. A term with no comparison keeps
  // Compare::None, and left.text keeps the path as written, quotes included.
  const auto until = std::get<Statement::Until>(ParseOne("until time.game >= 1 and \"Drawer\".active").action);
  EXPECT_EQ(until.within, 30);
  ASSERT_EQ(until.condition.terms.size(), 2u);
  EXPECT_EQ(until.condition.terms[0].op, sim::Condition::Compare::GreaterEqual);
  EXPECT_EQ(until.condition.terms[1].op, sim::Condition::Compare::None);
  EXPECT_EQ(until.condition.terms[1].left.text, "\"Drawer\".active");

  const auto touch = std::get<Statement::TouchEvent>(ParseOne("touch end 2 10 20.5").action);
  EXPECT_EQ(touch.phase, eng::TouchPhase::Ended);
  EXPECT_EQ(touch.finger, 2);
  EXPECT_FLOAT_EQ(touch.position.y, 20.5f);

  const auto hit = std::get<Statement::Shooter>(ParseOne("hit \"A\" 25").action);
  EXPECT_EQ(hit.action, Statement::Shooter::Action::Hit);
  EXPECT_EQ(hit.damage, 25.0);

  // The value is kept as JSON and not converted to the field's type, so a fault such as a text for
  // count can be left until set runs.
  const auto set = std::get<Statement::Set>(ParseOne("set \"Bench\" Gadget.offset [1, 2, 3]").action);
  EXPECT_EQ(set.value, nlohmann::json::parse("[1, 2, 3]"));
  EXPECT_EQ(set.fieldName, "offset");
}

// After the object the path splits into four steps: :Gadget, .parts, [1] and .active. The
// component is resolved to its type while parsing, and text keeps the source form, which the
// runner's messages repeat.
TEST(ScriptParser, ValuePathsWalkComponentsFieldsAndLists) {
  const auto print = std::get<Statement::Print>(ParseOne("print \"Bench\":Gadget.parts[1].active").action);
  const ValueExpression& v = print.value;
  EXPECT_EQ(v.root, ValueExpression::Root::ObjectPath);
  EXPECT_EQ(v.name, "Bench");
  ASSERT_EQ(v.steps.size(), 4u);
  EXPECT_EQ(v.steps[0].kind, ValueExpression::Step::Kind::Component);
  EXPECT_EQ(v.steps[0].type->name, "Gadget");
  EXPECT_EQ(v.steps[1].name, "parts");
  EXPECT_EQ(v.steps[2].kind, ValueExpression::Step::Kind::Index);
  EXPECT_EQ(v.steps[2].index, 1);
  EXPECT_EQ(v.steps[3].name, "active");
  EXPECT_EQ(v.text, "\"Bench\":Gadget.parts[1].active");

  // A lone "text" is a literal in a value and an object where an object is wanted.
  const auto literal = std::get<Statement::Print>(ParseOne("print \"Bench\"").action);
  EXPECT_TRUE(literal.value.IsLiteral());
  const auto object = std::get<Statement::Teleport>(ParseOne("teleport \"Bench\" 0 0 0").action);
  EXPECT_EQ(object.object.root, ValueExpression::Root::ObjectPath);

  // Gadget[2] is a root of its own, with the index in the expression and not in a step. Whether
  // there are three active ones is left to the run.
  const auto call = std::get<Statement::Call>(ParseOne("call Gadget[2] Gadget.Add 4").action);
  EXPECT_EQ(call.object.root, ValueExpression::Root::TypeIndex);
  EXPECT_EQ(call.object.index, 2);
  EXPECT_EQ(call.operation->name, "Add");
  // arg may be absent, as for Gadget.Ping, so it is checked before it is dereferenced.
  ASSERT_TRUE(call.arg);
  EXPECT_EQ(call.arg->literal.AsInt(), 4);
}

// 16 << 20 is 16777216, so the file is one byte over. It consists of # characters, which would
// otherwise read as one comment, so its size is the sole ground for refusal.
TEST(ScriptParserFile, AScriptLargerThan16MBIsRefused) {
  const std::string file = ::testing::TempDir() + "/huge.scn";
  // The ofstream is a temporary: it is destroyed at the end of this statement, which flushes and
  // closes the file before ParseFile opens it.
  std::ofstream(file, std::ios::binary) << std::string((16 << 20) + 1, '#');
  const sim::Script script = sim::ScriptParser::ParseFile(file);
  ASSERT_EQ(script.errors.size(), 1u);
  EXPECT_EQ(script.errors[0], file + ": larger than 16777216 bytes");
  std::remove(file.c_str());
}

}  // namespace
