/*
 * Reads a variant leniently: each accessor tests for the kinds it can convert and otherwise
 * returns false, zero, null or an empty container instead of throwing. Callers that must tell a
 * real 0 from a mismatch have to ask the Is methods first.
 */
#include "platform/engine/Value.h"

#include <fmt/format.h>

#include "platform/engine/Component.h"

namespace eng {

// Numbers are true when nonzero and references when their object still exists. Strings, lists,
// vectors and colors give false even when they hold something.
bool Value::AsBool() const {
  if (auto b = std::get_if<bool>(&v_)) return *b;
  if (IsNumber()) return AsNumber() != 0;
  if (IsObject() || IsComponent()) return AsObject() != nullptr;
  return false;
}

int Value::AsInt() const {
  if (auto i = std::get_if<int>(&v_)) return *i;
  // The cast drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2. Text is not
  // parsed, so "3" falls through to 0.
  if (auto d = std::get_if<double>(&v_)) return static_cast<int>(*d);
  if (auto b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
  return 0;
}

double Value::AsNumber() const {
  if (auto d = std::get_if<double>(&v_)) return *d;
  if (auto i = std::get_if<int>(&v_)) return *i;
  if (auto b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
  return 0;
}

const std::string& Value::AsString() const {
  // The fallback is static because a reference is returned. A reference to the stored text, in
  // contrast, lasts only while this value is alive and unchanged.
  static const std::string empty;
  auto s = std::get_if<std::string>(&v_);
  return s ? *s : empty;
}

SceneObject* Value::AsObject() const {
  if (auto o = std::get_if<ObjectRef>(&v_)) return o->Get();
  if (auto c = std::get_if<Ref<Component>>(&v_)) return c->Get() ? &c->Get()->Object() : nullptr;
  return nullptr;
}

// The conversion goes one way: a component value yields its object, but an object value yields no
// component.
Component* Value::AsComponent() const {
  auto c = std::get_if<Ref<Component>>(&v_);
  return c ? c->Get() : nullptr;
}

const ValueList& Value::AsList() const {
  static const ValueList empty;
  auto l = std::get_if<std::shared_ptr<const ValueList>>(&v_);
  return l && *l ? **l : empty;
}

std::string Value::ToString() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    // The g format keeps six significant digits and drops trailing zeros, so 3.0 prints as "3",
    // just like the int, and 1234567.0 as "1.23457e+06".
    std::string operator()(double d) const { return fmt::format("{:g}", d); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const ObjectRef& o) const { return o.Get() ? "<" + o.Get()->Path() + ">" : "null"; }
    std::string operator()(const Ref<Component>& c) const {
      return c.Get() ? "<" + c.Get()->Object().Path() + ":" + c.Get()->Type().name + ">" : "null";
    }
    std::string operator()(const Vec3& v) const { return fmt::format("({:g}, {:g}, {:g})", v.x, v.y, v.z); }
    std::string operator()(const Color& c) const {
      return fmt::format("rgba({:g}, {:g}, {:g}, {:g})", c.r, c.g, c.b, c.a);
    }
    // Elements print through ToString again, so nested lists come out nested, as in [1, [true]].
    std::string operator()(const std::shared_ptr<const ValueList>& l) const {
      std::string s = "[";
      if (l)
        for (size_t i = 0; i < l->size(); ++i) s += (i ? ", " : "") + (*l)[i].ToString();
      return s + "]";
    }
  };
  return std::visit(Visitor{}, v_);
}

}  // namespace eng
