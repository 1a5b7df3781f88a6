#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

#include "app/sim/RunOptions.h"
#include "app/sim/Script.h"
#include "app/sim/ShooterActions.h"
#include "app/sim/Statement.h"
#include "platform/engine/Engine.h"

namespace sim {

class ValueEvaluator;

/// Runs a parsed scenario script against a fresh engine on the real (or given) content, frame by
/// frame at the script's frame length. It prints every log line with its frame and clocks, one line
/// per expectation, and last "N passed, M failed".
class ScenarioRunner {
 public:
  static constexpr int kAllPassed = 0;
  static constexpr int kFailures = 1;
  static constexpr int kScriptError = 2;
  /// The local wall-clock time every run starts at, so a script that never sets the clock still repeats.
  static constexpr const char* kStartClock = "2026-01-01T12:00:00";

  ScenarioRunner(RunOptions options, std::ostream& out);
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  /// Lends the runner the shooter kit's aim, hit, kill and explode.
  void SetShooterActions(std::unique_ptr<ShooterActions> actions);
  /// Runs `script`; returns kAllPassed, kFailures (an expectation failed) or kScriptError (the
  /// script does not parse, or a line could not be carried out; the run stops there).
  int Run(const Script& script);

 private:
  void RunStatements(const Script& script, bool& scriptError);
  void Execute(const Statement& statement);

  void Do(const Statement::StoreSet& s);
  void Do(const Statement::StoreSetString& s);
  void Do(const Statement::StoreClear& s);
  void Do(const Statement::ClockSet& s);
  void Do(const Statement::ClockAdvance& s);
  void Do(const Statement::Load& s);
  void Do(const Statement::SetDt& s);
  void Do(const Statement::Run& s);
  void Do(const Statement::Frames& s);
  void Do(const Statement::Until& s);
  void Do(const Statement::Call& s);
  void Do(const Statement::Set& s);
  void Do(const Statement::Button& s);
  void Do(const Statement::Axis& s);
  void Do(const Statement::TouchEvent& s);
  void Do(const Statement::Screen& s);
  void Do(const Statement::Teleport& s);
  void Do(const Statement::Shooter& s);
  void Do(const Statement::App& s);
  void Do(const Statement::LogMark& s);
  void Do(const Statement::ExpectLog& s);
  void Do(const Statement::ExpectNoLog& s);
  void Do(const Statement::Expect& s);
  void Do(const Statement::Print& s);

  ValueEvaluator Evaluator() const;
  /// The component of `type` that `target` names: the component itself, or one on its object.
  eng::Component& ComponentOf(const ValueExpression& target, const eng::TypeInfo& type) const;
  void StepFrame();
  void PrintNewLogLines();
  /// Counts and prints one expectation; `detail` follows a pass in brackets and a failure after "--".
  void Report(bool passed, const std::string& detail);

  RunOptions options_;
  std::ostream& out_;
  std::unique_ptr<ShooterActions> shooter_;
  std::unique_ptr<eng::Engine> engine_;
  std::string storePath_;  // the store file of the run, read back by "app restart"
  const Statement* current_ = nullptr;
  double dt_ = 1.0 / 60;
  size_t logMark_ = 0;
  size_t logPrinted_ = 0;
  int passed_ = 0;
  int failed_ = 0;
};

}  // namespace sim
