/*
 * Folds the engine's state into one 64-bit number by feeding it, piece by piece, through a running
 * hash. The clocks and the random state go in first, then the scene's objects with their
 * components and fields, then the stored progress entries. Each piece changes the hash that the
 * next one starts from, so the order of the calls is part of the result: reordering, adding or
 * dropping one changes the digests and breaks comparison with those already written into scripts.
 */
#include "app/sim/StateDigest.h"

#include <fmt/format.h>

#include <cstring>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/store/ProgressStore.h"

namespace sim {
namespace {

// 64-bit FNV-1a: simple, fast enough for a few thousand fields, and the same on every machine.
class Hasher {
 public:
  // Works on unsigned bytes, so a byte above 127 isn't sign-extended into the upper bits of the
  // hash.
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;
  }
  // Hashes the value's bytes as they lie in memory, so the argument's type matters: a 4-byte 1 and
  // an 8-byte 1 give different results. Callers cast sizes, indexes and counters to fixed widths
  // for this reason.
  template <class T>
  requires std::is_arithmetic_v<T>
  void Add(T v) { Bytes(&v, sizeof v); }
  // Length first, so "ab"+"c" and "a"+"bc" differ.
  void Add(std::string_view s) {
    Add(static_cast<std::uint64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  void Add(const eng::Vec3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(const eng::Quat& q) {
    Add(q.w);
    Add(q.x);
    Add(q.y);
    Add(q.z);
  }
  void Add(const eng::Value& value) {
    const eng::Value::Storage& raw = value.Raw();
    // The index of the held alternative goes in first, so values of different types with the same
    // bytes stay distinct, and an empty value still leaves a mark.
    Add(static_cast<std::uint8_t>(raw.index()));
    std::visit(
        [this](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::monostate>) {
          } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, double>) {
            Add(v);
          } else if constexpr (std::is_same_v<T, std::string>) {
            Add(std::string_view(v));
          } else if constexpr (std::is_same_v<T, eng::ObjectRef>) {
            // Objects by name: their ids depend on everything the process made before.
            const eng::SceneObject* object = v.Get();
            Add(std::string_view(object ? object->Name() : "<none>"));
          } else if constexpr (std::is_same_v<T, eng::Ref<eng::Component>>) {
            const eng::Component* c = v.Get();
            Add(std::string_view(c ? c->Object().Name() : "<none>"));
            // The type name tells apart several components on the same object.
            Add(std::string_view(c ? c->Type().name : ""));
          } else if constexpr (std::is_same_v<T, eng::Vec3>) {
            Add(v);
          } else if constexpr (std::is_same_v<T, eng::Color>) {
            Add(v.r);
            Add(v.g);
            Add(v.b);
            Add(v.a);
          } else {
            // A null list and an empty one both count as size 0 and hash alike. The size marks
            // where the list ends, and items recurse through this same overload, so lists may
            // nest.
            Add(static_cast<std::uint64_t>(v ? v->size() : 0));
            if (v)
              for (const eng::Value& item : *v) Add(item);
          }
        },
        raw);
  }
  std::uint64_t Result() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Walks from the component's own type up through its bases, so inherited fields are covered too.
void AddFields(Hasher& h, const eng::Component& c, const eng::TypeInfo* type) {
  for (; type; type = type->base)
    for (const eng::FieldInfo& field : type->fields) {
      h.Add(std::string_view(field.name));
      h.Add(field.get(c));
    }
}

}  // namespace

std::uint64_t StateDigest::Of(const eng::Engine& engine) {
  Hasher h;
  const eng::FrameTime& t = engine.time();
  h.Add(t.timeScale);
  h.Add(t.gameTime);
  h.Add(t.realTime);
  h.Add(static_cast<std::int64_t>(t.frameCount));
  // Peeks instead of drawing, so taking a digest doesn't shift the random sequence of the run
  // being checked.
  h.Add(eng::Random::Peek());
  for (const auto& object : engine.Objects()) {
    // An object already marked for destruction is left out even while it is still in the list.
    if (object->IsDestroyRequested()) continue;
    h.Add(std::string_view(object->Name()));
    h.Add(object->ActiveSelf());
    const eng::Transform& tr = object->transform();
    h.Add(tr.localPosition);
    h.Add(tr.localRotation);
    h.Add(tr.localScale);
    for (const auto& c : object->Components()) {
      if (c->IsDestroyed()) continue;
      h.Add(std::string_view(c->Type().name));
      h.Add(c->Enabled());
      AddFields(h, *c, &c->Type());
    }
  }
  for (const auto& [key, value] : eng::ProgressStore::Get().Entries()) {
    h.Add(std::string_view(key));
    h.Add(static_cast<std::uint8_t>(value.index()));
    if (const int* i = std::get_if<int>(&value))
      h.Add(*i);
    else
      h.Add(std::string_view(std::get<std::string>(value)));
  }
  return h.Result();
}

// Pads with leading zeros to a fixed width, so 255 becomes "00000000000000ff" and text comparison
// works.
std::string StateDigest::Text(std::uint64_t digest) { return fmt::format("{:016x}", digest); }

}  // namespace sim
