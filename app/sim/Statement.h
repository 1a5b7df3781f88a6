#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "app/sim/Condition.h"
#include "app/sim/ValueExpression.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeInfo.h"
#include "platform/input/Touch.h"

namespace sim {

/// One parsed script line: where it was, how it was written, and what it asks for.
struct Statement {
  struct StoreSet {
    std::string key;
    int value = 0;
  };
  struct StoreSetString {
    std::string key;
    std::string value;
  };
  struct StoreClear {};
  struct ClockSet {
    std::string text;
  };
  struct ClockAdvance {
    std::int64_t seconds = 0;
  };
  struct Load {
    int index = -1;    // by build index when >= 0
    std::string name;  // otherwise by name
  };
  struct SetDt {
    double seconds = 0;
  };
  struct Run {
    double seconds = 0;
  };
  struct Frames {
    long count = 0;
  };
  struct Until {
    Condition condition;
    double within = 30;
  };
  struct Call {
    ValueExpression object;
    const eng::TypeInfo* type = nullptr;  // null: the object's built-in SetActive
    const eng::OperationInfo* operation = nullptr;
    std::optional<ValueExpression> arg;
  };
  struct Set {
    ValueExpression object;
    const eng::TypeInfo* type = nullptr;
    const eng::FieldInfo* field = nullptr;  // null: the component's enabled flag
    std::string fieldName;
    nlohmann::json value;
  };
  struct Button {
    std::string name;
    bool held = false;
  };
  struct Axis {
    std::string name;
    float value = 0;
  };
  struct TouchEvent {
    eng::TouchPhase phase = eng::TouchPhase::Began;
    int finger = 0;
    eng::Vec2 position{0, 0};  // layout units (eng::LayoutSpace)
  };
  struct Screen {
    int width = 1024, height = 576;
  };
  struct Teleport {
    ValueExpression object;
    std::optional<ValueExpression> target;  // "to <object>"
    eng::Vec3 position{0, 0, 0};
  };
  struct Shooter {
    enum class Action { Aim, Hit, Kill, Explode };
    Action action = Action::Aim;
    ValueExpression object;
    std::optional<double> damage;  // hit only
  };
  struct App {
    enum class Event { Pause, Resume, Quit, Restart };
    Event event = Event::Pause;
  };
  struct LogMark {};
  struct ExpectLog {
    std::string text;
    std::optional<int> count;
  };
  struct ExpectNoLog {
    std::string text;
  };
  struct Expect {
    Condition condition;
  };
  struct Print {
    ValueExpression value;
  };

  // The first alternative has no member initialisers: only such a type makes the variant default-constructible
  // while this class is still being defined.
  using Action = std::variant<StoreClear, StoreSet, StoreSetString, ClockSet, ClockAdvance, Load, SetDt, Run, Frames,
                              Until, Call, Set, Button, Axis, TouchEvent, Screen, Teleport, Shooter, App, LogMark, ExpectLog,
                              ExpectNoLog, Expect, Print>;

  int line = 0;
  std::string text;  // the line without its comment
  Action action;
};

}  // namespace sim
