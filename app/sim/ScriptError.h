#pragma once

#include <stdexcept>
#include <string>

namespace sim {

/// A mistake in a scenario script, or a step that cannot be carried out, named by its script line.
class ScriptError : public std::runtime_error {
 public:
  /// What went wrong. `Missing` is a lookup that found nothing in the world as it is now (an object not
  /// there yet, a gone reference, a list index past the end); `until` waits those out, everything else stops.
  enum class Kind { Script, Missing };

  /// An error at `line` (0 while the line is not known yet) saying `message`.
  ScriptError(int line, const std::string& message, Kind kind = Kind::Script);

  int Line() const { return line_; }
  const std::string& Message() const { return message_; }
  Kind GetKind() const { return kind_; }
  /// The same error placed at `line`.
  ScriptError AtLine(int line) const { return ScriptError(line, message_, kind_); }

 private:
  int line_;
  std::string message_;
  Kind kind_;
};

}  // namespace sim
