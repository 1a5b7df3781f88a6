/*
 * Turns JSON values into engine values, mostly with one overload per type. The readers check the
 * shape of their input, report a mismatch through the load context and signal failure by what they
 * return. References written "@path" are split here and resolved through the context's callbacks,
 * so the objects they name must be known to the resolver by then. Call lists build on this: they
 * resolve a target, read an argument and bind a registered operation whose argument kind fits.
 */
#include <cstdio>

#include "platform/engine/ContentName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

namespace eng::codec {
namespace {

using json = nlohmann::json;

// Needs exactly `n` elements and fills `out` from the front. Elements before a bad one are already
// written when it returns false, so callers must not use `out` after a failure.
bool ReadFloats(const json& j, LoadContext& ctx, float* out, size_t n, const char* what) {
  if (!j.is_array() || j.size() != n) {
    ctx.Error(std::string("expected ") + what);
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) {
      ctx.Error(std::string("expected ") + what);
      return false;
    }
    out[i] = j[i].get<float>();
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "@path" or "@path:Type"; false when `j` is not a reference string.
bool SplitReference(const json& j, std::string& path, std::string& type) {
  if (!j.is_string()) return false;
  const std::string s = j.get<std::string>();
  if (s.size() < 2 || s[0] != '@') return false;
  // The last colon separates the type: "@A/B:Gun" has it at index 4, which gives path "A/B" and
  // type "Gun". Earlier colons stay in the path.
  const size_t colon = s.rfind(':');
  path = s.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
  type = colon == std::string::npos ? "" : s.substr(colon + 1);
  // "@:Gun" leaves an empty path and does not count as a reference.
  return !path.empty();
}

}  // namespace

bool Read(bool& out, const json& j, LoadContext& ctx) {
  if (!j.is_boolean()) {
    ctx.Error("expected true or false");
    return false;
  }
  out = j.get<bool>();
  return true;
}

bool Read(int& out, const json& j, LoadContext& ctx) {
  // The JSON library stores 3.0 as a floating-point number, so it is refused here although its
  // value is whole.
  if (!j.is_number_integer()) {
    ctx.Error("expected a whole number");
    return false;
  }
  // Read at 64 bits so that a value such as 3000000000 can be compared with the int range before
  // it is narrowed.
  const auto v = j.get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) {
    ctx.Error("number out of the 32-bit range");
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

bool Read(float& out, const json& j, LoadContext& ctx) {
  if (!j.is_number()) {
    ctx.Error("expected a number");
    return false;
  }
  out = j.get<float>();
  return true;
}

bool Read(double& out, const json& j, LoadContext& ctx) {
  if (!j.is_number()) {
    ctx.Error("expected a number");
    return false;
  }
  out = j.get<double>();
  return true;
}

bool Read(std::string& out, const json& j, LoadContext& ctx) {
  if (!j.is_string()) {
    ctx.Error("expected a text in quotes");
    return false;
  }
  out = j.get<std::string>();
  return true;
}

// Passing the address of x relies on the vector's floats lying next to each other in memory.
bool Read(Vec2& out, const json& j, LoadContext& ctx) { return ReadFloats(j, ctx, &out.x, 2, "[x, y]"); }
bool Read(Vec3& out, const json& j, LoadContext& ctx) { return ReadFloats(j, ctx, &out.x, 3, "[x, y, z]"); }

bool Read(Quat& out, const json& j, LoadContext& ctx) {
  // Read into a local first, so `out` keeps its value when the angles are malformed.
  Vec3 euler;
  if (!ReadFloats(j, ctx, &euler.x, 3, "Euler angles in degrees [x, y, z]")) return false;
  out = EulerDegrees(euler);
  return true;
}

bool Read(Color& out, const json& j, LoadContext& ctx) {
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha stays 1 when three numbers are given. A non-number in an array of the right size is
    // reported by ReadFloats, and returning at once keeps it to one error.
    float c[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, ctx, c, j.size(), "[r, g, b] or [r, g, b, a] from 0 to 1")) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 255, so "#rrggbb" is opaque.
      int v[4] = {255, 255, 255, 255};
      bool ok = true;
      // Each step reads the two digits after index i: "#ff8000" runs with i = 0, 2, 4 and gives
      // 255, 128, 0, while the nine-character form adds i = 6 for alpha.
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) ok = false;
        else v[i / 2] = hi * 16 + lo;
      }
      if (ok) {
        out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
        return true;
      }
    }
  }
  ctx.Error("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
  return false;
}

bool Read(ObjectRef& out, const json& j, LoadContext& ctx) {
  if (j.is_null()) {
    out = {};
    return true;
  }
  std::string path, type;
  // A type suffix is refused, because this reference names an object and not one of its
  // components.
  if (!SplitReference(j, path, type) || !type.empty()) {
    ctx.Error("expected an object reference \"@path\" or null");
    return false;
  }
  // Without a resolver in the context the path counts as missing and is reported like an unknown
  // one.
  SceneObject* o = ctx.resolveObject ? ctx.resolveObject(path) : nullptr;
  if (!o) {
    ctx.Error("no object \"" + path + "\"");
    return false;
  }
  out = ObjectRef(o);
  return true;
}

// Null is returned both for a JSON null and for an error, so the caller tells them apart by
// `isNull`. With a type in the reference, the component found must also pass `accept`; without
// one, the first component of the object that passes is taken.
Component* ReadComponent(const json& j, LoadContext& ctx, const char* wanted, bool (*accept)(Component*),
                         bool& isNull) {
  isNull = j.is_null();
  if (isNull) return nullptr;
  std::string path, type;
  if (!SplitReference(j, path, type)) {
    ctx.Error("expected a component reference \"@path\" or \"@path:Type\", or null");
    return nullptr;
  }
  SceneObject* o = ctx.resolveObject ? ctx.resolveObject(path) : nullptr;
  if (!o) {
    ctx.Error("no object \"" + path + "\"");
    return nullptr;
  }
  if (!type.empty()) {
    // Checked before the object is searched, so a misspelt type gets a different message from a
    // component that is not there.
    if (!TypeRegistry::Instance().Find(type)) {
      ctx.Error("unknown component type \"" + type + "\"");
      return nullptr;
    }
    Component* c = o->GetComponent(type);
    if (!c || !accept(c)) {
      ctx.Error("\"" + path + "\" has no suitable component \"" + type + "\"");
      return nullptr;
    }
    return c;
  }
  for (const auto& c : o->Components())
    if (accept(c.get())) return c.get();
  // This search serves the message alone: `wanted` is a C++ type name, and the registry gives the
  // registered name for it, or "?" when there is none.
  const TypeInfo* t = nullptr;
  for (const TypeInfo* info : TypeRegistry::Instance().All())
    if (std::string(info->cppType.name()) == wanted) t = info;
  ctx.Error("\"" + path + "\" has no component of type \"" + (t ? t->name : std::string("?")) + "\"");
  return nullptr;
}

bool Read(TemplateRef& out, const json& j, LoadContext& ctx) {
  if (j.is_null()) {
    out = {};
    return true;
  }
  // A lone "$" carries no name and falls through to the error that lists both forms.
  if (j.is_string() && j.get<std::string>().size() > 1 && j.get<std::string>()[0] == '$') {
    const std::string name = j.get<std::string>().substr(1);
    out.asset = ctx.resolveTemplate ? ctx.resolveTemplate(name) : nullptr;
    if (!out.asset) {
      ctx.Error("no template \"" + name + "\" in content/templates");
      return false;
    }
    return true;
  }
  ObjectRef o;
  std::string path, type;
  // Split here so that the error mentions templates too. The object reader below splits the text
  // again and refuses a type suffix.
  if (!SplitReference(j, path, type)) {
    ctx.Error("expected a template \"$Name\" or an object \"@path\"");
    return false;
  }
  if (!Read(o, j, ctx)) return false;
  out.object = o;
  return true;
}

bool Read(AssetId& out, const json& j, LoadContext& ctx) {
  if (j.is_null()) {
    out = {};
    return true;
  }
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // The first colon separates the two parts and neither may be empty: "sprite:coin" gives
    // "sprite" and "coin". A later colon stays in the name.
    const size_t colon = s.find(':');
    if (colon != std::string::npos && colon > 0 && colon + 1 < s.size()) {
      // The name becomes a file name under the content folder (sprites/<name>.png).
      if (!ContentName::IsPlain(s.substr(colon + 1))) {
        ctx.Error("the asset name in " + ContentName::Quoted(s) + " is not a plain name");
        return false;
      }
      out = {s.substr(0, colon), s.substr(colon + 1)};
      return true;
    }
  }
  ctx.Error("expected an asset such as \"audio:shot\" or \"sprite:coin\"");
  return false;
}

// The JSON kind decides the kind of Value. The integer test must come before the general number
// test, which is true for integers as well.
bool ReadArg(Value& out, const json& j, LoadContext& ctx) {
  if (j.is_null()) out = Value();
  else if (j.is_boolean()) out = j.get<bool>();
  else if (j.is_number_integer()) out = static_cast<int>(j.get<int64_t>());
  else if (j.is_number()) out = j.get<double>();
  else if (j.is_string()) {
    std::string path, type;
    if (SplitReference(j, path, type)) {
      ObjectRef o;
      // The type part is dropped because the argument holds an object, and the reader would refuse
      // a reference that still has one.
      if (!Read(o, json("@" + path), ctx)) return false;
      out = o;
    } else {
      out = j.get<std::string>();
    }
  } else {
    ctx.Error("an argument is a number, true/false, a text or \"@object\"");
    return false;
  }
  return true;
}

bool Read(PersistentCallList& out, const json& j, LoadContext& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected a list of calls [{\"target\": \"@path\", \"call\": \"Operation\", \"arg\": ...}]");
    return false;
  }
  // Calls are gathered in a local list and a bad entry does not end the loop, so one load reports
  // the mistakes of several entries and `out` changes only when the whole list is good.
  PersistentCallList list;
  bool ok = true;
  for (const json& entry : j) {
    if (!entry.is_object() || !entry.contains("target") || !entry.contains("call") || !entry["call"].is_string()) {
      ctx.Error("each call needs \"target\" and \"call\"");
      ok = false;
      continue;
    }
    // An unknown key fails the list, yet the entry is checked further so that its other mistakes
    // show up in the same load.
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (it.key() != "target" && it.key() != "call" && it.key() != "arg") {
        ctx.Error("unknown key \"" + it.key() + "\" in a call");
        ok = false;
      }
    PersistentCall call;
    const std::string opName = entry["call"].get<std::string>();
    std::string path, type;
    if (!SplitReference(entry["target"], path, type)) {
      ctx.Error("a call's target is \"@path\" or \"@path:Type\"");
      ok = false;
      continue;
    }
    SceneObject* o = ctx.resolveObject ? ctx.resolveObject(path) : nullptr;
    if (!o) {
      ctx.Error("call target: no object \"" + path + "\"");
      ok = false;
      continue;
    }
    call.targetObject = ObjectRef(o);
    // Read before the operation is looked up, because the kind check below needs it. Without "arg"
    // the call keeps its default Value.
    if (entry.contains("arg") && !ReadArg(call.arg, entry["arg"], ctx)) {
      ok = false;
      continue;
    }
    // With no type in the target, SetActive acts on the object itself, so it is stored by name
    // with no component or operation. "@Door:Gate" skips this branch and looks for a registered
    // operation instead.
    if (type.empty() && opName == "SetActive") {
      if (!call.arg.IsBool()) {
        ctx.Error("SetActive takes true or false");
        ok = false;
        continue;
      }
      call.builtin = opName;
      list.Add(std::move(call));
      continue;
    }
    const TypeInfo* wantedType = type.empty() ? nullptr : TypeRegistry::Instance().Find(type);
    if (!type.empty() && !wantedType) {
      ctx.Error("call target: unknown component type \"" + type + "\"");
      ok = false;
      continue;
    }
    // An operation of the named component, or of the first component of the object that has it.
    Component* target = nullptr;
    const OperationInfo* op = nullptr;
    // Component order decides: when two components offer the operation, the first gets the call
    // unless the target's type rules it out.
    for (const auto& c : o->Components()) {
      if (wantedType && !c->Type().IsA(*wantedType)) continue;
      if (const OperationInfo* found = c->Type().Operation(opName)) {
        target = c.get();
        op = found;
        break;
      }
    }
    if (!op) {
      ctx.Error("call: \"" + path + "\" has no operation \"" + opName + "\"");
      ok = false;
      continue;
    }
    // An operation without a parameter accepts whatever argument is given. Int and Float both take
    // a number of either sort, so 2 and 2.5 pass for each.
    const bool argOk = (op->arg == ArgKind::None) ||
                       (op->arg == ArgKind::Bool && call.arg.IsBool()) ||
                       ((op->arg == ArgKind::Int || op->arg == ArgKind::Float) && call.arg.IsNumber()) ||
                       (op->arg == ArgKind::String && call.arg.IsString()) ||
                       (op->arg == ArgKind::Object && call.arg.IsObject());
    if (!argOk) {
      ctx.Error("call \"" + opName + "\" takes " + ToString(op->arg) + ", not " + call.arg.ToString());
      ok = false;
      continue;
    }
    call.targetComponent = Ref<Component>(target);
    call.operation = op;
    list.Add(std::move(call));
  }
  if (ok) out = std::move(list);
  return ok;
}

}  // namespace eng::codec
