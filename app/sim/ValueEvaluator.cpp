/*
 * Turns a parsed script value into an engine value, and a condition into yes or no. Evaluate
 * resolves the root first and then feeds each result into the next step, while a growing text of
 * the path walked so far names the spot in error messages. Holds evaluates both sides of a term
 * this way and hands them to Compare. Nothing is cached, so each call reads the engine and the
 * store as they are at that moment. Failures leave as exceptions: Wrong when the script asks
 * something a value cannot answer, Absent when what it asks for is not there.
 */
#include "app/sim/ValueEvaluator.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/sim/ScriptError.h"
#include "platform/engine/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/store/ProgressStore.h"

namespace sim {
namespace {

ScriptError Wrong(const std::string& message) { return ScriptError(0, message); }
ScriptError Absent(const std::string& message) { return ScriptError(0, message, ScriptError::Kind::Missing); }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The texts carry their article because messages put them straight after "is". A colour is what
// remains once the other tests fail, so a new kind of eng::Value needs its own test here or
// messages will call it a colour.
const char* KindName(const eng::Value& v) {
  if (v.IsNone()) return "nothing";
  if (v.IsBool()) return "true/false";
  if (v.IsNumber()) return "a number";
  if (v.IsString()) return "a text";
  if (v.IsObject()) return "an object";
  if (v.IsComponent()) return "a component";
  if (v.IsList()) return "a list";
  if (std::holds_alternative<eng::Vec3>(v.Raw())) return "a vector";
  return "a colour";
}

// The absolute part governs small numbers and the relative part large ones. For 2.5 the tolerance
// is about 0.0001025; for 1000 it is about 0.0011, so 1000 and 1000.001 count as equal. A NaN is
// near nothing, itself included.
bool Near(double a, double b) {
  const double tolerance =
      ValueEvaluator::kAbsoluteTolerance + ValueEvaluator::kRelativeTolerance * std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) <= tolerance;
}

// Writes a step back in script syntax, so that the path in a message reads like the script.
std::string StepText(const ValueExpression::Step& step) {
  switch (step.kind) {
    case ValueExpression::Step::Kind::Component:
      return ":" + step.name;
    case ValueExpression::Step::Kind::Member:
      return "." + step.name;
    case ValueExpression::Step::Kind::Index:
      return "[" + std::to_string(step.index) + "]";
  }
  return "";
}

}  // namespace

eng::Value ValueEvaluator::Evaluate(const ValueExpression& expression) const {
  eng::Value value = Root(expression);
  // Returning here keeps the path text below to roots that have steps. Those must be an object
  // path or a type index: for the other roots `type` stays null by default, and the second branch
  // reads its name.
  if (expression.steps.empty()) return value;
  std::string where = expression.root == ValueExpression::Root::ObjectPath
                          ? Quoted(expression.name)
                          : expression.type->name + "[" + std::to_string(expression.index) + "]";
  for (const auto& step : expression.steps) {
    // The step joins `where` only after it succeeds, so a message names the value the step was
    // tried on. If :Health fails in Gadget[1].target:Health, the message speaks of
    // Gadget[1].target.
    value = Walk(value, step, where);
    where += StepText(step);
  }
  return value;
}

eng::SceneObject& ValueEvaluator::Object(const ValueExpression& expression) const {
  const eng::Value v = Evaluate(expression);
  if (!v.IsObject() && !v.IsComponent())
    throw Wrong(expression.text + " is " + KindName(v) + ", not an object or a component");
  eng::SceneObject* object = v.AsObject();
  // A reference that leads to no object is Absent rather than Wrong: the expression has the right
  // kind and merely points at nothing now.
  if (!object) throw Absent(expression.text + " is null (never set, or its object is gone)");
  return *object;
}

eng::Value ValueEvaluator::Root(const ValueExpression& e) const {
  using R = ValueExpression::Root;
  const eng::FrameTime& time = engine_.time();
  switch (e.root) {
    case R::Literal:
      return e.literal;
    case R::ObjectPath: {
      eng::SceneObject* o = engine_.FindIncludingInactive(e.name);
      // An object whose destruction has been requested counts as gone already, even though the
      // engine can still find it.
      if (!o || o->IsDestroyRequested()) throw Absent("no object " + Quoted(e.name));
      return eng::ObjectRef(o);
    }
    case R::TypeIndex:
      return TypeIndex(e);
    case R::StoreKey:
      return StoreValue(e.name);
    case R::TimeScale:
      return time.timeScale;
    case R::TimeGame:
      return time.gameTime;
    case R::TimeReal:
      return time.realTime;
    case R::TimeFrame:
      // The count stays an int while it fits, which keeps comparisons with whole numbers exact.
      // Past 2147483647 it becomes a double instead of overflowing, and Compare then applies its
      // tolerance.
      return time.frameCount <= INT_MAX ? eng::Value(static_cast<int>(time.frameCount))
                                        : eng::Value(static_cast<double>(time.frameCount));
    case R::SceneName:
      return engine_.Scenes().CurrentName();
    case R::SceneIndex:
      return engine_.Scenes().CurrentIndex();
    case R::LogCount:
      return eng::Log::Count(e.name, logMark_);
    case R::AudioHeard: {
      const eng::AudioSystem* audio = engine_.GetSystem<eng::AudioSystem>();
      // Searching from the newest entry back makes the first match the clip's latest sound. Having
      // no audio system ends in the same Absent as having no match.
      if (audio)
        for (auto it = audio->Journal().rbegin(); it != audio->Journal().rend(); ++it)
          if (it->clip.name == e.name) return it->heardVolume;
      throw Absent("no sound of the clip " + Quoted(e.name) + " in the audio journal");
    }
  }
  return {};
}

// The index counts only active objects that carry the type and are not about to be destroyed, in
// the engine's order, one per object. It can therefore shift during a run: if the first of three
// carriers is switched off, Gadget[0] means the second.
eng::Value ValueEvaluator::TypeIndex(const ValueExpression& e) const {
  int seen = 0;
  for (const auto& o : engine_.Objects()) {
    if (o->IsDestroyRequested() || !o->ActiveInHierarchy()) continue;
    eng::Component* c = o->GetComponent(e.type->name);
    if (!c) continue;
    if (seen == e.index) return eng::Ref<eng::Component>(c);
    ++seen;
  }
  // The loop has run to its end here, so `seen` is the full number of carriers. With a single one,
  // Gadget[2] reports "only 1 active object carries Gadget".
  const std::string counted =
      seen == 1 ? "only 1 active object carries " : std::to_string(seen) + " active objects carry ";
  throw Absent(e.type->name + "[" + std::to_string(e.index) + "]: " + counted + e.type->name);
}

eng::Value ValueEvaluator::StoreValue(const std::string& key) {
  const eng::ProgressStore& store = eng::ProgressStore::Get();
  // A missing key gives an empty value instead of throwing, so a condition can still compare it;
  // Compare decides what that means.
  if (!store.HasKey(key)) return {};
  // A key holds an int or a string; a string key returns itself whatever the default, an int key never does.
  const std::string a = store.GetString(key, "a"), b = store.GetString(key, "b");
  // A stored text "a" passes this test too, since both reads return "a". An int key gives "a" and
  // then "b", and falls through to GetInt.
  if (a == b) return a;
  return store.GetInt(key);
}

eng::Value ValueEvaluator::Walk(const eng::Value& value, const ValueExpression::Step& step, const std::string& where) {
  using K = ValueExpression::Step::Kind;
  if (step.kind == K::Index) {
    if (!value.IsList()) throw Wrong(where + " is " + KindName(value) + ", not a list");
    const eng::ValueList& list = value.AsList();
    // The cast turns a negative index into a huge one, so this single test rejects both ends of
    // the range.
    if (static_cast<size_t>(step.index) >= list.size())
      throw Absent(where + "[" + std::to_string(step.index) + "]: the list has " + std::to_string(list.size()) +
                   (list.size() == 1 ? " item" : " items"));
    return list[static_cast<size_t>(step.index)];
  }
  if (step.kind == K::Component) {
    if (!value.IsObject() && !value.IsComponent())
      throw Wrong(where + " is " + KindName(value) + ", not an object or a component");
    // A component that already is of the wanted type, or derives from it, is kept. Asking its
    // object again could yield a different component of that type.
    if (eng::Component* c = value.AsComponent(); c && c->Type().IsA(*step.type)) return value;
    eng::SceneObject* object = value.AsObject();
    if (!object) throw Absent(where + " is null (never set, or its object is gone)");
    eng::Component* c = object->GetComponent(step.type->name);
    if (!c) {
      // The object's path is added only when `where` does not already say the same, which avoids
      // printing it twice for a step taken directly on an object path.
      const std::string path = Quoted(object->Path());
      throw Absent(where + (where == path ? "" : " (" + path + ")") + " has no component " + step.type->name);
    }
    return eng::Ref<eng::Component>(c);
  }
  return Member(value, step.name, where);
}

eng::Value ValueEvaluator::Member(const eng::Value& value, const std::string& name, const std::string& where) {
  if (value.IsComponent() || value.IsObject()) {
    eng::SceneObject* object = value.AsObject();
    if (!object) throw Absent(where + " is null (never set, or its object is gone)");
    // These two names are answered before the component's own fields, so they describe the object
    // even when the value is a component, and a field of the same name cannot be reached.
    if (name == "active") return object->ActiveSelf();
    if (name == "activeInHierarchy") return object->ActiveInHierarchy();
    // A component never falls through to the object's names below: .name on it means a field
    // called name, and throws if its type has none.
    if (eng::Component* c = value.AsComponent()) {
      if (name == "enabled") return c->Enabled();
      if (const eng::FieldInfo* field = c->Type().Field(name)) return field->get(*c);
      throw Wrong(where + ": " + c->Type().name + " has no field or property " + Quoted(name));
    }
    if (name == "name") return object->Name();
    if (name == "tag") return object->Tag();
    if (name == "layer") return object->Layer();
    if (name == "position") return object->transform().Position();
    throw Wrong(where +
                " is an object: it has .active, .activeInHierarchy, .name, .tag, .layer and .position; "
                "read a component's field with :Type." +
                name);
  }
  if (const auto* v = std::get_if<eng::Vec3>(&value.Raw())) {
    if (name == "x") return v->x;
    if (name == "y") return v->y;
    if (name == "z") return v->z;
    throw Wrong(where + " is a vector: it has .x, .y and .z");
  }
  if (const auto* c = std::get_if<eng::Color>(&value.Raw())) {
    if (name == "r") return c->r;
    if (name == "g") return c->g;
    if (name == "b") return c->b;
    if (name == "a") return c->a;
    throw Wrong(where + " is a colour: it has .r, .g, .b and .a");
  }
  // The size goes out as an int, so comparing it with a whole number is exact.
  if (value.IsList() && name == "count") return static_cast<int>(value.AsList().size());
  if (value.IsList()) throw Wrong(where + " is a list: it has .count and [i]");
  throw Wrong(where + " is " + KindName(value) + ": it has no ." + name);
}

std::string ValueEvaluator::Text(const eng::Value& value) { return value.IsNone() ? "not set" : value.ToString(); }

bool ValueEvaluator::Compare(const eng::Value& left, Condition::Compare op, const eng::Value& right) {
  using C = Condition::Compare;
  // An unset store key equals nothing and orders with nothing.
  if (left.IsNone() || right.IsNone()) {
    // Two unset values satisfy == but not <= or >=, because every ordering with an unset value is
    // false.
    const bool same = left.IsNone() && right.IsNone();
    return op == C::Equal ? same : op == C::NotEqual ? !same : false;
  }
  if (left.IsNumber() && right.IsNumber()) {
    // Two ints skip the tolerance, which would merge large neighbours: at 1000000 it exceeds 1, so
    // 1000000 and 1000001 would count as equal. Converting an int to double loses nothing, so the
    // comparisons below stay exact.
    const bool whole = std::holds_alternative<int>(left.Raw()) && std::holds_alternative<int>(right.Raw());
    const double a = left.AsNumber(), b = right.AsNumber();
    if (whole) {
      switch (op) {
        case C::Equal:
          return a == b;
        case C::NotEqual:
          return a != b;
        case C::Less:
          return a < b;
        case C::LessEqual:
          return a <= b;
        case C::Greater:
          return a > b;
        case C::GreaterEqual:
          return a >= b;
        case C::None:
          break;
      }
      return false;
    }
    // The strict orders leave out near values and the inclusive ones take them in, so < and ==
    // never hold together. With 2.5 and 2.50005, < is false while <= and == are true.
    switch (op) {
      case C::Equal:
        return Near(a, b);
      case C::NotEqual:
        return !Near(a, b);
      case C::Less:
        return a < b && !Near(a, b);
      case C::LessEqual:
        return a < b || Near(a, b);
      case C::Greater:
        return a > b && !Near(a, b);
      case C::GreaterEqual:
        return a > b || Near(a, b);
      case C::None:
        break;
    }
    return false;
  }
  if (left.IsBool() && right.IsBool()) {
    if (op == C::Equal) return left.AsBool() == right.AsBool();
    if (op == C::NotEqual) return left.AsBool() != right.AsBool();
    throw Wrong("true/false compare only with == and !=");
  }
  if (left.IsString() && right.IsString()) {
    // Texts are ordered character by character, not as numbers or by dictionary: "10" comes before
    // "9", and "Zebra" before "apple".
    const int order = left.AsString().compare(right.AsString());
    switch (op) {
      case C::Equal:
        return order == 0;
      case C::NotEqual:
        return order != 0;
      case C::Less:
        return order < 0;
      case C::LessEqual:
        return order <= 0;
      case C::Greater:
        return order > 0;
      case C::GreaterEqual:
        return order >= 0;
      case C::None:
        break;
    }
    return false;
  }
  // Mixed kinds end here even for == and !=, so comparing a number with a text is an error and not
  // simply false. Objects, components, lists, vectors and colours cannot be compared whole either.
  throw Wrong(std::string("cannot compare ") + KindName(left) + " (" + left.ToString() + ") with " + KindName(right) +
              " (" + right.ToString() + "): conditions compare numbers, true/false and texts");
}

// Terms are joined by "and", and the first one that fails ends the check, so later terms are not
// evaluated and cannot throw. A condition without terms holds. `detail` is written only when the
// result is false.
bool ValueEvaluator::Holds(const Condition& condition, std::string& detail) const {
  for (const auto& term : condition.terms) {
    const eng::Value left = Evaluate(term.left);
    // A term without an operator must itself be true/false. An unset store key is neither, so it
    // throws here instead of counting as false.
    if (term.op == Condition::Compare::None) {
      if (!left.IsBool())
        throw Wrong(term.left.text + " is " + KindName(left) + " (" + left.ToString() +
                    "), not true/false: compare it with == != < <= > >=");
      if (!left.AsBool()) {
        detail = term.left.text + " is false";
        return false;
      }
      continue;
    }
    const eng::Value right = Evaluate(term.right);
    if (!Compare(left, term.op, right)) {
      std::string sides;
      // Literals are left out because the script already shows them: store.EarnedCoins >= 100 with
      // 40 saved gives "store.EarnedCoins is 40".
      if (!term.left.IsLiteral()) sides = term.left.text + " is " + Text(left);
      if (!term.right.IsLiteral()) sides += (sides.empty() ? "" : ", ") + term.right.text + " is " + Text(right);
      if (sides.empty()) sides = "the two sides differ";
      detail = sides;
      return false;
    }
  }
  return true;
}

}  // namespace sim
