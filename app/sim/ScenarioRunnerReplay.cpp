// Running a recording's own statements (see ScriptParserReplay.cpp for their forms).
#include <fmt/format.h>

#include "app/sim/ContentVersion.h"
#include "app/sim/ScenarioRunner.h"
#include "app/sim/ScriptError.h"
#include "platform/engine/Random.h"
#include "platform/input/BackendInput.h"
#include "platform/input/InputSystem.h"

namespace sim {

void ScenarioRunner::Do(const Statement::Recording&) {}

void ScenarioRunner::Do(const Statement::ContentVersion& s) {
  const std::string here = ContentVersion::Of(options_.contentDir);
  if (here != s.version)
    throw ScriptError(0, "this recording was made on content version " + s.version + ", but the content here (" +
                             options_.contentDir + ") is version " + here +
                             "; it replays only on the content it was recorded with");
}

void ScenarioRunner::Do(const Statement::Seed& s) { eng::Random::Seed(s.seed); }

void ScenarioRunner::Do(const Statement::FrameLengths& s) {
  for (const double seconds : s.seconds) StepFrame(seconds);
}

// The keys the recording's desktop named beside its on-screen controls, which the tutorial shows.
void ScenarioRunner::Do(const Statement::ControlHint& s) {
  if (eng::InputSystem* input = engine_->GetSystem<eng::InputSystem>()) input->SetControlHint(s.control, s.keys);
}

// Recorded input comes in where the backend's came in: at the next frame's input stage.
void ScenarioRunner::Do(const Statement::Input& s) { eng::BackendInput::Post(s.event); }

void ScenarioRunner::ReportTruncated(const Script& script) {
  failed_ += 1;
  out_ << fmt::format(
      "TRUNCATED line {}: the recording stops here without its \"recording end\"; replayed what it holds, up to "
      "frame {}\n",
      script.truncatedAfter, engine_->time().frameCount);
}

}  // namespace sim
