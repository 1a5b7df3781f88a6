/*
 * Builds SceneObjects from scene or template JSON in two passes. BuildObject walks the tree,
 * stages objects with their components and queues field values and "set" entries. WriteFields
 * fills them in once the whole tree exists, so an "@path" may name an object that comes later in
 * the file; it is skipped if the first pass recorded an error. Errors collect in ctx_, which also
 * carries the current file, object and field. Queued entries point into the JSON, so it must stay
 * alive until WriteFields ends.
 */
#include "platform/engine/SceneBuilder.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

namespace eng {
namespace {

using json = nlohmann::json;

constexpr int kMaxDepth = 64;  // deeper nesting is a broken (or recursive) file

const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                   "components", "children", "template", "set"};

bool IsObjectKey(const std::string& key) {
  for (const char* k : kObjectKeys)
    if (key == k) return true;
  return false;
}

// The object's "name" when it is a text, else `fallback` (a name of another kind is reported where
// the object's keys are read).
std::string NameOr(const json& j, const char* fallback) {
  const auto it = j.find("name");
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// "$Enemy" and "Enemy" both give "Enemy". Callers check that `j` is a string first, because
// get<std::string> throws on other kinds.
std::string TemplateName(const json& j) {
  std::string name = j.get<std::string>();
  if (!name.empty() && name[0] == '$') name.erase(0, 1);
  return name;
}

}  // namespace

SceneBuilder::SceneBuilder(Engine& engine, std::string file, WorldScope scope)
    : engine_(engine), worldScope_(scope) {
  ctx_.file = std::move(file);
  // Reads currentScope_ when called, so one resolver serves entries from different copies. It
  // captures `this`, so the builder must stay at one address while ctx_ is in use.
  ctx_.resolveObject = [this](std::string_view path) { return Resolve(path, currentScope_); };
  ctx_.resolveTemplate = [this](std::string_view name) { return engine_.LoadTemplate(name); };
}

SceneBuilder::~SceneBuilder() = default;

bool SceneBuilder::BuildScene(std::shared_ptr<const json> doc) {
  if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
    ctx_.Error("a scene file needs an \"objects\" list");
    return false;
  }
  // A bad key is recorded without stopping, so one load can report several problems.
  for (auto it = doc->begin(); it != doc->end(); ++it)
    if (it.key() != "name" && it.key() != "objects") {
      ctx_.field = it.key();
      ctx_.Error("unknown key (a scene has \"name\" and \"objects\")");
    } else if (it.key() == "name" && !it.value().is_string()) {
      ctx_.field = "name";
      ctx_.Error("a scene's name is a text in quotes");
    }
  for (const json& j : (*doc)["objects"]) BuildObject(j, nullptr, nullptr, false, ctx_.file, 0, doc);
  // After an error part of the tree may be missing, and references into it would only add
  // follow-on errors.
  if (!ctx_.HasErrors()) WriteFields();
  return !ctx_.HasErrors();
}

// The copy's root becomes the scope for paths inside it. Null can also mean that a field write
// failed after the tree was built; the staged objects then still belong to the builder.
SceneObject* SceneBuilder::BuildCopy(const json& tree, const std::string& file, std::shared_ptr<const void> owner) {
  SceneObject* root = BuildObject(tree, nullptr, nullptr, true, file, 0, owner);
  if (!ctx_.HasErrors()) WriteFields();
  return ctx_.HasErrors() ? nullptr : root;
}

// Hands over ownership. A pointer from BuildCopy stays valid, because the vector holds pointers to
// the objects and not the objects themselves.
std::vector<std::unique_ptr<SceneObject>> SceneBuilder::TakeObjects() { return std::move(staged_); }

// Queued entries keep the returned pointer, so the names are held through unique_ptr and do not
// move when the vector grows. Only the latest name is compared, which is enough to share it along
// a run of entries from one file.
const std::string* SceneBuilder::Stable(const std::string& file) {
  if (fileNames_.empty() || *fileNames_.back() != file) fileNames_.push_back(std::make_unique<std::string>(file));
  return fileNames_.back().get();
}

// Builds one entry and its children, and returns null if the entry itself cannot be built. `file`
// names the source of `j` for errors, and `owner` keeps that JSON alive. `scope` is the root of
// the copy being built, or null for plain scene objects. The exits put ctx_.file back, because the
// caller goes on reporting against its own file.
SceneObject* SceneBuilder::BuildObject(const json& j, SceneObject* parent, SceneObject* scope, bool copyRoot,
                                       const std::string& file, int depth,
                                       const std::shared_ptr<const void>& owner) {
  const std::string savedFile = ctx_.file;
  ctx_.file = file;
  ctx_.field.clear();
  ctx_.object = parent;
  if (!j.is_object()) {
    ctx_.Error("an object entry must be a JSON object");
    ctx_.file = savedFile;
    return nullptr;
  }
  // Roots have depth 0, and a child or a template step adds 1, so 64 is accepted and 65 refused.
  // This limit ends the recursion of a template that contains itself.
  if (depth > kMaxDepth) {
    ctx_.Error("objects nested too deep (a template that contains itself?)");
    ctx_.file = savedFile;
    return nullptr;
  }

  SceneObject* object = nullptr;
  if (j.contains("template")) {
    // No object exists yet, so errors fall back to objectPath: a nameless entry under "Car" is
    // reported as "Car/?".
    ctx_.object = nullptr;
    ctx_.objectPath = (parent ? parent->Path() + "/" : "") + NameOr(j, "?");
    if (!j["template"].is_string()) {
      ctx_.field = "template";
      ctx_.Error("expected a template name such as \"$Enemy\"");
      ctx_.file = savedFile;
      return nullptr;
    }
    std::shared_ptr<const Template> templ = engine_.LoadTemplate(TemplateName(j["template"]));
    if (!templ) {
      ctx_.field = "template";
      ctx_.Error("no template \"" + TemplateName(j["template"]) + "\" in content/templates");
      ctx_.file = savedFile;
      return nullptr;
    }
    // Queued fields point into the template's JSON, so the builder holds the template until they
    // have been written.
    heldTemplates_.push_back(templ);
    object = BuildObject(templ->Tree(), parent, nullptr, true, templ->File(), depth + 1, templ);
    if (!object) {
      ctx_.file = savedFile;
      return nullptr;
    }
    ctx_.file = file;
    // Applied on top of the finished copy: keys present in this entry replace the template's
    // values, and the others keep them.
    ApplyObjectKeys(*object, j);
    if (j.contains("components")) AddComponents(*object, j["components"], object, file);
    // Queued after the entries from inside the template, so when both set the same field the outer
    // one is written last and wins.
    if (j.contains("set")) {
      ctx_.object = object;
      ctx_.field = "set";
      if (!j["set"].is_object()) ctx_.Error("expected an object of \"Type.field\": value");
      else
        for (auto it = j["set"].begin(); it != j["set"].end(); ++it)
          pendingSets_.push_back({object, it.key(), &it.value(), Stable(file), object});
    }
  } else {
    staged_.push_back(std::make_unique<SceneObject>(engine_, NameOr(j, "Object")));
    object = staged_.back().get();
    if (parent) object->transform().SetParent(&parent->transform(), false);
    // From here down, paths are looked up inside this copy first.
    if (copyRoot) scope = object;
    ApplyObjectKeys(*object, j);
    if (j.contains("components")) AddComponents(*object, j["components"], scope, file);
  }

  if (j.contains("children")) {
    if (!j["children"].is_array()) {
      ctx_.object = object;
      ctx_.field = "children";
      ctx_.Error("expected a list of objects");
    } else {
      // Children listed beside "template" keep the surrounding scope, not the new copy's, and
      // errors in them are reported against this file.
      for (const json& child : j["children"]) BuildObject(child, object, scope, false, file, depth + 1, owner);
    }
  }
  // Shares ownership with `owner` but points at this entry, so the whole document lives as long as
  // the object needs its part. For a template copy this replaces the source set by the inner call.
  object->source_ = std::shared_ptr<const json>(owner, &j);
  ctx_.file = savedFile;
  return object;
}

// Handles the keys that can be applied at once. "components", "children", "template" and "set"
// pass the key check but are left to BuildObject.
void SceneBuilder::ApplyObjectKeys(SceneObject& o, const json& j) {
  ctx_.object = &o;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    ctx_.field = key;
    const json& v = it.value();
    if (!IsObjectKey(key)) {
      ctx_.Error("unknown key (an object has name, tag, layer, active, position, rotation, scale, components, "
                 "children, template, set)");
      continue;
    }
    if (key == "name") {
      std::string name;
      if (codec::Read(name, v, ctx_)) o.SetName(name);
    } else if (key == "tag") {
      std::string tag;
      if (codec::Read(tag, v, ctx_)) o.SetTag(tag);
    } else if (key == "layer") {
      if (v.is_string()) {
        const int layer = engine_.LayerFromName(v.get<std::string>());
        // A negative number from LayerFromName means that the name is not known.
        if (layer < 0) ctx_.Error("unknown layer \"" + v.get<std::string>() + "\" (see content/layers.json)");
        else o.layer_ = layer;
      } else {
        int layer = 0;
        if (codec::Read(layer, v, ctx_)) {
          if (layer < 0 || layer > 31) ctx_.Error("layer must be 0 to 31");
          else o.layer_ = layer;
        }
      }
    } else if (key == "active") {
      bool active = true;
      if (codec::Read(active, v, ctx_)) o.activeSelf_ = active;
    } else if (key == "position") {
      codec::Read(o.transform().localPosition, v, ctx_);
    } else if (key == "rotation") {
      codec::Read(o.transform().localRotation, v, ctx_);
    } else if (key == "scale") {
      codec::Read(o.transform().localScale, v, ctx_);
    }
  }
  ctx_.field.clear();
}

void SceneBuilder::AddComponents(SceneObject& o, const json& list, SceneObject* scope, const std::string& file) {
  ctx_.object = &o;
  ctx_.field = "components";
  if (!list.is_array()) {
    ctx_.Error("expected a list of components");
    return;
  }
  for (const json& c : list) {
    ctx_.field = "components";
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      ctx_.Error("each component needs a \"type\"");
      continue;
    }
    const std::string typeName = c["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    // A type without `create` is abstract and is reported like an unknown one.
    if (!type || !type->create) {
      ctx_.Error("unknown component type \"" + typeName + "\"");
      continue;
    }
    Component* component = engine_.AddComponentTo(o, *type);
    // Only queued here, since a field may refer to an object that has not been built yet.
    pendingFields_.push_back({component, &c, Stable(file), scope});
  }
  ctx_.field.clear();
}

void SceneBuilder::WriteFields() {
  for (const PendingFields& p : pendingFields_) {
    if (ctx_.file != *p.file) ctx_.file = *p.file;
    ctx_.object = &p.component->Object();
    // The resolver reads this while the fields below are decoded.
    currentScope_ = p.scope;
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
      if (it.key() == "type") continue;
      if (it.key() == "enabled") {
        ctx_.field = p.component->Type().name + ".enabled";
        bool enabled = true;
        if (codec::Read(enabled, it.value(), ctx_)) p.component->enabled_ = enabled;
        continue;
      }
      WriteField(*p.component, it.key(), it.value());
    }
  }
  // Runs after the component fields, so a "set" value overrides what the template wrote.
  for (const PendingSet& s : pendingSets_) {
    ctx_.file = *s.file;
    ctx_.object = s.object;
    ctx_.field = s.key;
    currentScope_ = s.scope;
    // "Type.field" on the copy's root, or "Child/Path:Type.field" on one of its children.
    std::string key = s.key;
    SceneObject* target = s.object;
    // For "Arm/Hand:Light.range" the child path is "Arm/Hand" and the key becomes "Light.range",
    // which then splits into component "Light" and field "range". Cutting at the colon first lets
    // a child's name contain a dot.
    if (const size_t colon = key.find(':'); colon != std::string::npos) {
      Transform* child = s.object->transform().Find(key.substr(0, colon));
      if (!child) {
        ctx_.Error("no child \"" + key.substr(0, colon) + "\" in the copy");
        continue;
      }
      target = &child->Object();
      key = key.substr(colon + 1);
    }
    const size_t dot = key.find('.');
    if (dot == std::string::npos) {
      ctx_.Error("expected \"Type.field\"");
      continue;
    }
    Component* c = target->GetComponent(key.substr(0, dot));
    if (!c) {
      ctx_.Error("no component \"" + key.substr(0, dot) + "\" on \"" + target->Path() + "\"");
      continue;
    }
    WriteField(*c, key.substr(dot + 1), *s.value);
  }
  // Later lookups must not start from the last entry's copy.
  currentScope_ = nullptr;
}

void SceneBuilder::WriteField(Component& c, const std::string& name, const json& value) {
  ctx_.field = c.Type().name + "." + name;
  const FieldInfo* field = c.Type().Field(name);
  if (!field) {
    ctx_.Error("\"" + c.Type().name + "\" has no field \"" + name + "\"");
    return;
  }
  // The result can be ignored because failures are recorded in ctx_, which the build functions
  // check at the end.
  field->set(c, value, ctx_);
}

// Splits "A/B/C" into "A" and "B/C", finds a staged object named "A" and follows the rest below
// it. If the rest is not there, the search goes on to the next "A", so equal names do not hide
// each other.
SceneObject* SceneBuilder::FindStaged(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  auto descend = [&](SceneObject* o) -> SceneObject* {
    if (rest.empty()) return o;
    Transform* t = o->transform().Find(rest);
    return t ? &t->Object() : nullptr;
  };
  for (const auto& o : staged_)  // a root first, then any object of that name
    if (!o->Parent() && o->Name() == first)
      if (SceneObject* hit = descend(o.get())) return hit;
  for (const auto& o : staged_)
    if (o->Name() == first)
      if (SceneObject* hit = descend(o.get())) return hit;
  return nullptr;
}

// Looks from the nearest place outwards: the copy, then the staged objects, then the world. Two
// copies of one template can therefore use the same path and each reach its own part. "." means
// the copy's root, and only when there is a scope.
SceneObject* SceneBuilder::Resolve(std::string_view path, SceneObject* scope) const {
  if (scope) {
    if (path == ".") return scope;
    if (Transform* t = scope->transform().Find(path)) return &t->Object();
  }
  if (SceneObject* o = FindStaged(path)) return o;
  SceneObject* world = engine_.FindIncludingInactive(path);
  // Unless the scope is Everything, a world object counts only if it is persistent.
  if (world && (worldScope_ == WorldScope::Everything || world->IsPersistent())) return world;
  return nullptr;
}

}  // namespace eng
