/*
 * Turns C++ component members into named fields and operations that work on JSON and Value.
 * REGISTER_COMPONENT defines a static whose initialiser calls TypeRegistry::Register, which queues
 * a TypeInfo together with the reflect body. When that body runs, TypeBuilder appends entries
 * whose lambdas hold the member pointers or accessor functions. Setting a field then goes through
 * the matching codec::Read overload, and showing it goes through codec::Show, except that a
 * read-only Property builds its Value straight from the getter. A new field type therefore needs
 * both a Read and a Show.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/PersistentCall.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeInfo.h"
#include "platform/engine/TypeRegistry.h"

namespace eng {

// How each field type is read from scene-file JSON and shown as a Value. Errors go to the context.
namespace codec {

bool Read(bool& out, const nlohmann::json& j, LoadContext& ctx);
bool Read(int& out, const nlohmann::json& j, LoadContext& ctx);
bool Read(float& out, const nlohmann::json& j, LoadContext& ctx);
bool Read(double& out, const nlohmann::json& j, LoadContext& ctx);
bool Read(std::string& out, const nlohmann::json& j, LoadContext& ctx);
bool Read(Vec2& out, const nlohmann::json& j, LoadContext& ctx);
bool Read(Vec3& out, const nlohmann::json& j, LoadContext& ctx);
bool Read(Quat& out, const nlohmann::json& j, LoadContext& ctx);
bool Read(Color& out, const nlohmann::json& j, LoadContext& ctx);
bool Read(ObjectRef& out, const nlohmann::json& j, LoadContext& ctx);
bool Read(TemplateRef& out, const nlohmann::json& j, LoadContext& ctx);
bool Read(AssetId& out, const nlohmann::json& j, LoadContext& ctx);
bool Read(PersistentCallList& out, const nlohmann::json& j, LoadContext& ctx);
/// Resolves "@path" or "@path:Type" to a component of the wanted type (checked with `accept`).
Component* ReadComponent(const nlohmann::json& j, LoadContext& ctx, const char* wanted,
                         bool (*accept)(Component*), bool& isNull);
/// A scalar argument of a persistent call or the runner: number, bool, string or "@path".
bool ReadArg(Value& out, const nlohmann::json& j, LoadContext& ctx);

// Null clears the reference, and a failed lookup returns false with the old reference left in
// place. The lambda captures nothing, so it converts to the plain function pointer that
// ReadComponent takes and lets that non-template function test for T.
template <class T>
bool Read(Ref<T>& out, const nlohmann::json& j, LoadContext& ctx) {
  bool isNull = false;
  Component* c = ReadComponent(
      j, ctx, typeid(T).name(), [](Component* x) { return dynamic_cast<T*>(x) != nullptr; }, isNull);
  if (isNull) {
    out = {};
    return true;
  }
  if (!c) return false;
  out = Ref<T>(dynamic_cast<T*>(c));
  return true;
}

// An enum is written in the file as its number. The int goes into a local first, so `out` changes
// only after a successful read.
template <class T>
  requires std::is_enum_v<T>
bool Read(T& out, const nlohmann::json& j, LoadContext& ctx) {
  int v = 0;
  if (!Read(v, j, ctx)) return false;
  out = static_cast<T>(v);
  return true;
}

template <class T>
bool Read(std::vector<T>& out, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected a list");
    return false;
  }
  std::vector<T> items(j.size());
  bool ok = true;
  // Read stands before `&& ok`, so a failure does not stop the loop: if the second of three items
  // fails, the third is still read and can report its own error.
  for (size_t i = 0; i < j.size(); ++i) ok = Read(items[i], j[i], ctx) && ok;
  // The list is replaced as a whole or not at all, so a half-read one never reaches the component.
  if (ok) out = std::move(items);
  return ok;
}

inline Value Show(bool v) { return v; }
inline Value Show(int v) { return v; }
inline Value Show(float v) { return v; }
inline Value Show(double v) { return v; }
inline Value Show(const std::string& v) { return v; }
// Widened with z = 0, so (3, 4) shows as (3, 4, 0).
inline Value Show(const Vec2& v) { return Vec3(v, 0); }
inline Value Show(const Vec3& v) { return v; }
inline Value Show(const Quat& v) { return ToEulerDegrees(v); }
inline Value Show(const Color& v) { return v; }
inline Value Show(const ObjectRef& v) { return v; }
// A template asset shows as its name; without an asset, the object reference is shown instead.
inline Value Show(const TemplateRef& v) { return v.asset ? Value(v.asset->Name()) : Value(v.object); }
inline Value Show(const AssetId& v) { return v.kind + ":" + v.name; }
inline Value Show(const PersistentCallList& v) { return static_cast<int>(v.Size()); }
// Upcast to Component so that references to different component types share one kind of Value.
template <class T>
Value Show(const Ref<T>& v) {
  return Ref<Component>(static_cast<Component*>(v.Get()));
}
template <class T>
  requires std::is_enum_v<T>
Value Show(T v) {
  return static_cast<int>(v);
}
template <class T>
Value Show(const std::vector<T>& v) {
  ValueList list;
  list.reserve(v.size());
  for (const auto& item : v) list.push_back(Show(item));
  return list;
}
inline Value Show(const std::vector<bool>& v) {
  ValueList list;
  for (bool b : v) list.push_back(Value(b));
  return list;
}

}  // namespace codec

// Splits a member function pointer into its result type and argument count. Only the plain form
// matches: a const or noexcept method has another pointer type and does not compile in Op.
template <class>
struct MemberTraits;
template <class C, class R, class... A>
struct MemberTraits<R (C::*)(A...)> {
  using Result = R;
  static constexpr size_t arity = sizeof...(A);
};

// bool is tested before the integral case because std::is_integral_v<bool> is true, and a bool
// argument would otherwise be labelled Int. Decay strips const and references, so const
// std::string& gives String; whatever matches no other case counts as an object.
template <class A>
constexpr ArgKind ArgKindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_integral_v<D>) return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
  else return ArgKind::Object;
}

// Tests the cases in the same order as ArgKindOf, so the declared kind and the conversion agree. A
// string operation given another kind of value receives its ToString text. That string is a
// temporary, which lives until the operation's call has finished.
template <class A>
decltype(auto) ArgFrom(const Value& v) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) return v.AsBool();
  else if constexpr (std::is_integral_v<D>) return static_cast<D>(v.AsInt());
  else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(v.AsNumber());
  else if constexpr (std::is_same_v<D, std::string>) return std::string(v.IsString() ? v.AsString() : v.ToString());
  else return v.AsObject();
}

/// Describes one component type to the registry: its fields and operations.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// The registered base type whose fields and operations this type inherits.
  template <class B>
  void Base() {
    static_assert(std::is_base_of_v<B, T>);
    // Keeps only the type index, so the base's own TypeInfo is not needed at this point.
    info_.baseType = std::type_index(typeid(B));
  }

  /// A public field, written by scene files and read by the scenario runner.
  template <class F>
  void Field(const char* name, F T::*member) {
    // Both lambdas cast the Component down to T without a check, so this entry may be used only on
    // a T or a type derived from it.
    info_.fields.push_back(FieldInfo{
        name, [member](const Component& c) { return codec::Show(static_cast<const T&>(c).*member); },
        [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
          return codec::Read(static_cast<T&>(c).*member, j, ctx);
        }});
  }

  /// A read-only value worked out by a function (widget state such as "text" or "value").
  template <class F>
  void Property(const char* name, F getter) {
    // The setter lambda captures the `name` pointer, not the text, so the name must be a literal
    // or live as long as the entry.
    info_.fields.push_back(FieldInfo{name, [getter](const Component& c) { return Value(getter(static_cast<const T&>(c))); },
                                     [name](Component&, const nlohmann::json&, LoadContext& ctx) {
                                       ctx.Error(std::string("\"") + name + "\" cannot be set");
                                       return false;
                                     }});
  }

  /// A value with a getter and a setter (setter takes the field type).
  template <class F, class G, class S>
  void Property(const char* name, G getter, S setter) {
    info_.fields.push_back(FieldInfo{
        name, [getter](const Component& c) { return codec::Show(F(getter(static_cast<const T&>(c)))); },
        [setter](Component& c, const nlohmann::json& j, LoadContext& ctx) {
          // Read into a local first, so the setter runs once with a complete value and not at all
          // after a failed read. F cannot be deduced from the arguments, so the caller has to
          // spell it out.
          F v{};
          if (!codec::Read(v, j, ctx)) return false;
          setter(static_cast<T&>(c), v);
          return true;
        }});
  }

  /// A public operation with no argument or one int/float/bool/string/object argument;
  /// an operation returning a Sequence is a sequence operation.
  template <class M>
  void Op(const char* name, M method) {
    using Traits = MemberTraits<M>;
    OperationInfo op;
    op.name = name;
    // Both kinds of method get an invoke that returns a Sequence, so callers need one code path;
    // PersistentCall::Invoke starts it only when it is valid. A result of another type is dropped.
    op.isSequence = std::is_same_v<typename Traits::Result, Sequence>;
    if constexpr (Traits::arity == 0) {
      op.invoke = [method](Component& c, const Value&) -> Sequence {
        if constexpr (std::is_same_v<typename Traits::Result, Sequence>) return (static_cast<T&>(c).*method)();
        else {
          (static_cast<T&>(c).*method)();
          return Sequence();
        }
      };
    } else {
      // ArgOf is defined for one-argument methods alone, so it may be named only in this branch,
      // which is discarded when the arity is 0.
      static_assert(Traits::arity == 1, "operations take at most one argument");
      using A = typename ArgOf<M>::type;
      op.arg = ArgKindOf<A>();
      op.invoke = [method](Component& c, const Value& v) -> Sequence {
        if constexpr (std::is_same_v<typename Traits::Result, Sequence>)
          return (static_cast<T&>(c).*method)(ArgFrom<A>(v));
        else {
          (static_cast<T&>(c).*method)(ArgFrom<A>(v));
          return Sequence();
        }
      };
    }
    info_.operations.push_back(std::move(op));
  }

  /// An operation that stands for a finger pressing the control (see OperationInfo::isPress).
  template <class M>
  void PressOp(const char* name, M method) {
    Op(name, method);
    // Op has just appended its entry, so back() is the one to mark.
    info_.operations.back().isPress = true;
  }

 private:
  template <class>
  struct ArgOf;
  template <class C, class R, class A>
  struct ArgOf<R (C::*)(A)> {
    using type = A;
  };

  TypeInfo& info_;
};

template <class T>
bool TypeRegistry::Register(const char* name, int order, void (*reflect)(TypeBuilder<T>&)) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  // Numbers the types in registration order, separately from the caller's `order`.
  info->index = registered_++;
  info->order = order;
  info->cppType = std::type_index(typeid(T));
  // An abstract type keeps an empty `create`; scene files cannot add it, but it can still describe
  // fields for derived types.
  if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::make_unique<T>(); };
  // Without an override, &T::OnUpdate has the type of Component's own member. An override in T or
  // in a class between the two changes the pointer's class, so it counts as well. The next three
  // lines work the same way.
  info->hasUpdate = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
  info->hasLateUpdate = !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
  info->hasFixedUpdate = !std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>;
  info->hasDraw = !std::is_same_v<decltype(&T::OnDraw), void (Component::*)()>;
  // The body is queued, not run: registration happens during static initialisation, whose order
  // across source files is not fixed.
  pending_.push_back({std::move(info), [reflect](TypeInfo& ti) {
                        TypeBuilder<T> builder(ti);
                        reflect(builder);
                      }});
  // Gives the macro's static bool something to be initialised with, which is what makes the call
  // happen.
  return true;
}

}  // namespace eng

/// Registers a component type next to its class:
///   REGISTER_COMPONENT(GameManager, 0) { t.Field("time", &GameManager::time); t.Op("LevelCompleted", ...); }
#define REGISTER_COMPONENT(Type, Order)                                                               \
  static void Reflect_##Type(::eng::TypeBuilder<Type>& t);                                           \
  [[maybe_unused]] static const bool kRegistered_##Type =                                            \
      ::eng::TypeRegistry::Instance().Register<Type>(#Type, Order, &Reflect_##Type);                  \
  static void Reflect_##Type([[maybe_unused]] ::eng::TypeBuilder<Type>& t)
