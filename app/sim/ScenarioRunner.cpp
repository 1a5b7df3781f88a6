/*
 * Plays a parsed script against a real engine and prints what happens. Run resets the shared state
 * (log, random numbers, wall clock, store), builds the engine and hands the statements one by one
 * to Execute, which picks the Do overload for each. Frames pass through StepFrame, which prints
 * new log lines at once, so log and results appear in the order they came about. Checks end in
 * Report, which counts them and lets the run go on; a ScriptError stops it.
 */
#include "app/sim/ScenarioRunner.h"

#include <fmt/format.h>

#include <optional>
#include <variant>

#include "platform/engine/Random.h"
#include "app/sim/ControlReach.h"
#include "app/sim/ScriptError.h"
#include "app/sim/TempDirectory.h"
#include "app/sim/ValueEvaluator.h"
#include "platform/clock/IsoDateTime.h"
#include "platform/clock/WallClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/LayoutSpace.h"

namespace sim {
namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The line is left at 0 because RunStatements prints the statement's own line before the message.
ScriptError Wrong(const std::string& message) { return ScriptError(0, message); }

const char* ShooterName(Statement::Shooter::Action action) {
  switch (action) {
    case Statement::Shooter::Action::Aim:
      return "aim";
    case Statement::Shooter::Action::Hit:
      return "hit";
    case Statement::Shooter::Action::Kill:
      return "kill";
    case Statement::Shooter::Action::Explode:
      return "explode";
  }
  return "aim";
}

// The argument of an operation in the form it takes; literals were checked when the script was read.
eng::Value ConvertArgument(const eng::Value& v, eng::ArgKind kind, const std::string& what, const std::string& text) {
  const auto refuse = [&](const char* wanted) {
    return Wrong(what + " takes " + wanted + ", but " + text + " is " + ValueEvaluator::Text(v));
  };
  switch (kind) {
    case eng::ArgKind::Int:
      // 3.0 passes as 3; 2.5 is refused, as no int turned back into a double equals it.
      if (!v.IsNumber() || v.AsNumber() != static_cast<double>(v.AsInt())) throw refuse("a whole number");
      return v.AsInt();
    case eng::ArgKind::Float:
      if (!v.IsNumber()) throw refuse("a number");
      return v.AsNumber();
    case eng::ArgKind::Bool:
      if (!v.IsBool()) throw refuse("true or false");
      return v;
    case eng::ArgKind::String:
      if (!v.IsString()) throw refuse("a text");
      return v;
    case eng::ArgKind::Object:
      if (!v.AsObject())
        throw ScriptError(0, text + " is null (never set, or its object is gone)", ScriptError::Kind::Missing);
      return eng::ObjectRef(v.AsObject());
    case eng::ArgKind::None:
      break;
  }
  return {};
}

}  // namespace

// The stream is held by reference, as streams cannot be copied, so it must outlive the runner.
ScenarioRunner::ScenarioRunner(RunOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {}

ScenarioRunner::~ScenarioRunner() = default;

void ScenarioRunner::SetShooterActions(std::unique_ptr<ShooterActions> actions) { shooter_ = std::move(actions); }

int ScenarioRunner::Run(const Script& script) {
  passed_ = failed_ = 0;
  // A script that did not parse runs nothing: log, store and clock stay as they are.
  if (!script.Ok()) {
    for (const std::string& e : script.errors) out_ << "error: " << e << "\n";
    out_ << "0 passed, 0 failed\n";
    return kScriptError;
  }

  // The runner prints the log itself, stamped with frame and clocks, in order with its own lines.
  eng::Log::SetConsole(false);
  eng::Log::ClearCapture();
  // Both are indexes into the captured lines, so they go back to zero together with the capture.
  logMark_ = logPrinted_ = 0;
  eng::Log::SetStamp(0, 0, 0);  // lines before the first frame belong to frame 0, whatever ran before
  dt_ = 1.0 / 60;
  eng::Random::Seed(options_.seed);
  // kStartClock must be a date that Parse accepts, as the result is used directly. A fixed clock
  // and seed make two runs of a script start alike.
  eng::WallClock::Instance().Set(*eng::IsoDateTime::Parse(kStartClock));

  bool scriptError = false;
  {
    // Stays empty when a store path was given. Declared outside the if so that the directory lasts
    // until the block ends, after the engine and the store file are done with it.
    std::optional<TempDirectory> temp;
    eng::ProgressStore& store = eng::ProgressStore::Get();
    if (options_.storePath) {
      storePath_ = *options_.storePath;
    } else {
      temp.emplace("sniper-sim-");
      storePath_ = temp->Path() + "/progress.db";
    }
    store.Open(storePath_);
    engine_ = std::make_unique<eng::Engine>(eng::EngineConfig{options_.contentDir});
    PrintNewLogLines();
    RunStatements(script, scriptError);
    // The engine goes while the run's store is still open, so anything it writes on the way out
    // lands there.
    engine_.reset();
    // Close the file before its directory goes; a given store keeps what the run wrote.
    store.OpenInMemory();
    PrintNewLogLines();
  }
  // The clock was pinned above and is shared by the whole program, so it is let go here.
  eng::WallClock::Instance().FollowSystem();

  out_ << passed_ << " passed, " << failed_ << " failed\n";
  out_.flush();
  // A script error outranks failures: two failed checks and then an error give kScriptError.
  if (scriptError) return kScriptError;
  return failed_ > 0 ? kFailures : kAllPassed;
}

void ScenarioRunner::RunStatements(const Script& script, bool& scriptError) {
  for (const Statement& statement : script.statements) {
    // Report and Print take the line and text from here, so they work only while a statement runs.
    current_ = &statement;
    if (options_.trace) {
      const eng::FrameTime& t = engine_->time();
      out_ << fmt::format("> line {}: {}   [frame {}, game {:.4f}, real {:.4f}]\n", statement.line, statement.text,
                          t.frameCount, t.gameTime, t.realTime);
    }
    try {
      Execute(statement);
      PrintNewLogLines();
    } catch (const ScriptError& e) {
      // Printed before the error, so that messages that point to the log lines above are right.
      PrintNewLogLines();
      out_ << "error: line " << statement.line << ": " << statement.text << " -- " << e.Message() << "\n";
      scriptError = true;
      break;
    }
  }
  current_ = nullptr;
}

void ScenarioRunner::Execute(const Statement& statement) {
  // The overload is chosen at compile time, so a new statement type without its own Do does not
  // build.
  std::visit([this](const auto& action) { Do(action); }, statement.action);
}

// ---------------------------------------------------------------------------------------------
// Store and clock.

void ScenarioRunner::Do(const Statement::StoreSet& s) { eng::ProgressStore::Get().SetInt(s.key, s.value); }

void ScenarioRunner::Do(const Statement::StoreSetString& s) { eng::ProgressStore::Get().SetString(s.key, s.value); }

void ScenarioRunner::Do(const Statement::StoreClear&) { eng::ProgressStore::Get().DeleteAll(); }

void ScenarioRunner::Do(const Statement::ClockSet& s) {
  std::string error;
  if (!eng::WallClock::Instance().Set(s.text, error)) throw Wrong(error);
}

void ScenarioRunner::Do(const Statement::ClockAdvance& s) { eng::WallClock::Instance().Advance(s.seconds); }

// ---------------------------------------------------------------------------------------------
// Scenes and frames.

void ScenarioRunner::Do(const Statement::Load& s) {
  eng::SceneManager& scenes = engine_->Scenes();
  const std::string buildList = options_.contentDir + "/scenes/build.json";
  int index = s.index;
  if (scenes.SceneCount() == 0) throw Wrong("no scenes to load: " + buildList + " is missing or lists none");
  if (index < 0) {
    index = scenes.IndexOf(s.name);
    if (index < 0) throw Wrong("no scene " + Quoted(s.name) + " in " + buildList);
  } else if (index >= scenes.SceneCount()) {
    throw Wrong("no scene at build index " + std::to_string(index) + " in " + buildList + " (it lists " +
                std::to_string(scenes.SceneCount()) + ")");
  }
  if (!scenes.LoadNow(index))
    throw Wrong("scene " + Quoted(scenes.NameAt(index)) + " did not load (see the log lines above)");
}

// Holds for the frames that follow until changed again; Run starts each script at 1/60 s.
void ScenarioRunner::Do(const Statement::SetDt& s) { dt_ = s.seconds; }

// Goes by the engine's real time, so the frame length decides the count: 1 s at 0.25 s a frame is
// 4 frames.
void ScenarioRunner::Do(const Statement::Run& s) {
  // A hair short of the end, so 2.5 s at 1/60 s is 150 frames despite rounding.
  const double end = engine_->time().realTime + s.seconds - 1e-9;
  while (engine_->time().realTime < end) StepFrame();
}

void ScenarioRunner::Do(const Statement::Frames& s) {
  for (long i = 0; i < s.count; ++i) StepFrame();
}

// Tests before it steps, so a condition that already holds passes at 0 s without a frame, and
// tests once more at the deadline before it gives up. Within 1 s at 0.25 s a frame, that makes 5
// tests and 4 frames.
void ScenarioRunner::Do(const Statement::Until& s) {
  const double start = engine_->time().realTime;
  const double deadline = start + s.within - 1e-9;
  std::string detail;
  for (;;) {
    try {
      if (Evaluator().Holds(s.condition, detail)) {
        Report(true, fmt::format("after {:.4f} s", engine_->time().realTime - start));
        return;
      }
    } catch (const ScriptError& e) {
      // What is not there yet may appear: wait it out like a false condition.
      if (e.GetKind() != ScriptError::Kind::Missing) throw;
      detail = e.Message();
    }
    if (engine_->time().realTime >= deadline) break;
    StepFrame();
  }
  Report(false, fmt::format("not within {:g} s: {}", s.within, detail));
}

void ScenarioRunner::StepFrame() {
  engine_->Frame(dt_);
  PrintNewLogLines();
}

// ---------------------------------------------------------------------------------------------
// Objects.

ValueEvaluator ScenarioRunner::Evaluator() const { return ValueEvaluator(*engine_, logMark_); }

eng::Component& ScenarioRunner::ComponentOf(const ValueExpression& target, const eng::TypeInfo& type) const {
  const ValueEvaluator evaluator = Evaluator();
  const eng::Value v = evaluator.Evaluate(target);
  // A target that is itself a component of the type, or of one derived from it, is used as it
  // stands. Asking its object by type name instead could pick a different one when the object
  // carries several.
  if (eng::Component* c = v.AsComponent(); c && c->Type().IsA(type)) return *c;
  eng::SceneObject& object = evaluator.Object(target);
  eng::Component* c = object.GetComponent(type.name);
  if (!c) throw ScriptError(0, Quoted(object.Path()) + " has no component " + type.name, ScriptError::Kind::Missing);
  return *c;
}

void ScenarioRunner::Do(const Statement::Call& s) {
  const ValueEvaluator evaluator = Evaluator();
  // Without a type the statement is SetActive on the object itself, and its argument is required.
  if (!s.type) {
    eng::SceneObject& object = evaluator.Object(s.object);
    const eng::Value arg = ConvertArgument(evaluator.Evaluate(*s.arg), eng::ArgKind::Bool, "SetActive", s.arg->text);
    object.SetActive(arg.AsBool());
    return;
  }
  eng::Component& component = ComponentOf(s.object, *s.type);
  // A press must be possible for a player too. An obstacle counts as a failed check, not a script
  // error, so the run goes on.
  if (s.operation->isPress) {
    if (const std::string why = WhyAFingerCannotPress(component); !why.empty()) {
      Report(false, "cannot press: " + why);
      return;
    }
  }
  const std::string what = s.type->name + "." + s.operation->name;
  const eng::Value arg =
      s.arg ? ConvertArgument(evaluator.Evaluate(*s.arg), s.operation->arg, what, s.arg->text) : eng::Value();
  eng::Sequence sequence = s.operation->invoke(component, arg);
  if (sequence.Valid()) component.StartSequence(std::move(sequence));
}

void ScenarioRunner::Do(const Statement::Set& s) {
  eng::Component& component = ComponentOf(s.object, *s.type);
  // No field means the component's enabled switch, whose value must be a boolean.
  if (!s.field) {
    component.SetEnabled(s.value.get<bool>());
    return;
  }
  // Gives the field's setter what it needs beyond the value: a place to name in errors, and ways
  // to find objects, inactive ones too, and templates.
  eng::LoadContext context;
  context.file = "set";
  context.object = &component.Object();
  context.field = s.type->name + "." + s.fieldName;
  context.resolveObject = [this](std::string_view path) { return engine_->FindIncludingInactive(path); };
  context.resolveTemplate = [this](std::string_view name) { return engine_->LoadTemplate(name); };
  if (!s.field->set(component, s.value, context)) {
    std::string message;
    for (const std::string& e : context.Errors()) message += (message.empty() ? "" : "; ") + e;
    throw Wrong(message.empty() ? "the value was refused" : message);
  }
}

void ScenarioRunner::Do(const Statement::Teleport& s) {
  const ValueEvaluator evaluator = Evaluator();
  eng::SceneObject& object = evaluator.Object(s.object);
  const eng::Vec3 to = s.target ? evaluator.Object(*s.target).transform().Position() : s.position;
  object.transform().SetPosition(to);
}

void ScenarioRunner::Do(const Statement::Shooter& s) {
  const char* name = ShooterName(s.action);
  if (!shooter_) {
    Report(false, std::string(name) + ": not available yet (needs the shooter kit)");
    return;
  }
  eng::SceneObject& target = Evaluator().Object(s.object);
  // Kill and Explode step through StepFrame as well, so their frames use dt_ and print their log
  // lines as they come.
  const std::function<void()> step = [this] { StepFrame(); };
  std::string why;
  bool done = false;
  switch (s.action) {
    case Statement::Shooter::Action::Aim:
      done = shooter_->Aim(target, why);
      break;
    case Statement::Shooter::Action::Hit:
      done = shooter_->Hit(target, s.damage, why);
      break;
    case Statement::Shooter::Action::Kill:
      done = shooter_->Kill(target, step, why);
      break;
    case Statement::Shooter::Action::Explode:
      done = shooter_->Explode(target, step, why);
      break;
  }
  // Only failures are reported: a success prints no PASS line and does not change the counts.
  if (!done) Report(false, std::string(name) + ": " + why);
}

// ---------------------------------------------------------------------------------------------
// Input and application events.

void ScenarioRunner::Do(const Statement::Button& s) {
  if (s.held)
    eng::VirtualInput::Press(s.name);
  else
    eng::VirtualInput::Release(s.name);
}

void ScenarioRunner::Do(const Statement::Axis& s) { eng::VirtualInput::SetAxis(s.name, s.value); }

void ScenarioRunner::Do(const Statement::TouchEvent& s) {
  // The script gives layout positions; they are converted for the present screen size, so a screen
  // statement has to come before the touches meant for it.
  const eng::Vec2 screen(static_cast<float>(eng::Application::ScreenWidth()),
                         static_cast<float>(eng::Application::ScreenHeight()));
  eng::Input::FeedTouch(s.finger, eng::LayoutSpace::ToScreen(s.position, screen), s.phase);
}

void ScenarioRunner::Do(const Statement::Screen& s) { eng::Application::SetScreenSize(s.width, s.height); }

void ScenarioRunner::Do(const Statement::App& s) {
  switch (s.event) {
    case Statement::App::Event::Pause:
      engine_->SendAppPause(true);
      break;
    case Statement::App::Event::Resume:
      engine_->SendAppPause(false);
      break;
    case Statement::App::Event::Quit:
      engine_->SendAppQuit();
      break;
    case Statement::App::Event::Restart:
      // The program quits and starts again: a new engine, and the store read back from its file.
      engine_->SendAppQuit();
      engine_.reset();
      // The same path as in Run, so what was saved is there again. Frame length, counts and log
      // mark carry on.
      eng::ProgressStore::Get().Open(storePath_);
      engine_ = std::make_unique<eng::Engine>(eng::EngineConfig{options_.contentDir});
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Log, expectations, printing.

void ScenarioRunner::Do(const Statement::LogMark&) {
  // Printing may itself reset logMark_ when the capture was cleared, so it comes before the new
  // mark is taken.
  PrintNewLogLines();
  logMark_ = eng::Log::Captured().size();
}

void ScenarioRunner::Do(const Statement::ExpectLog& s) {
  const int found = eng::Log::Count(s.text, logMark_);
  // With a count the number must match exactly: two matching lines pass without a count and fail
  // with a count of 1.
  const bool passed = s.count ? found == *s.count : found > 0;
  Report(passed, passed ? "" : fmt::format("{} matching line{} since the last mark", found, found == 1 ? "" : "s"));
}

void ScenarioRunner::Do(const Statement::ExpectNoLog& s) {
  const int found = eng::Log::Count(s.text, logMark_);
  Report(found == 0,
         found == 0 ? "" : fmt::format("{} matching line{} since the last mark", found, found == 1 ? "" : "s"));
}

void ScenarioRunner::Do(const Statement::Expect& s) {
  std::string detail;
  // Unlike in Until, nothing is caught here: a ScriptError over something missing ends the run.
  const bool holds = Evaluator().Holds(s.condition, detail);
  Report(holds, holds ? "" : detail);
}

void ScenarioRunner::Do(const Statement::Print& s) {
  const eng::Value v = Evaluator().Evaluate(s.value);
  out_ << "PRINT line " << current_->line << ": " << s.value.text << " = " << ValueEvaluator::Text(v) << "\n";
}

void ScenarioRunner::Report(bool passed, const std::string& detail) {
  (passed ? passed_ : failed_) += 1;
  out_ << (passed ? "PASS" : "FAIL") << " line " << current_->line << ": " << current_->text;
  if (!detail.empty()) out_ << (passed ? " (" + detail + ")" : " -- " + detail);
  out_ << "\n";
}

void ScenarioRunner::PrintNewLogLines() {
  const auto& lines = eng::Log::Captured();
  if (logPrinted_ > lines.size()) logPrinted_ = logMark_ = 0;  // someone cleared the capture
  // With 5 lines captured and 3 printed, indexes 3 and 4 are written; the count is kept between
  // calls, so a line is not printed twice.
  for (; logPrinted_ < lines.size(); ++logPrinted_) {
    const eng::LogLine& l = lines[logPrinted_];
    out_ << fmt::format("[frame {}, game {:.4f}, real {:.4f}] {}: {}\n", l.frame, l.gameTime, l.realTime,
                        eng::ToString(l.level), l.text);
  }
}

}  // namespace sim
