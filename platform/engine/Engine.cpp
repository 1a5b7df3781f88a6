/*
 * Owns the objects and runs them through a fixed order of stages each frame. Components go into
 * one list per hook their type has; when their object is active they are created and enabled at
 * once and queued for the next start stage. Destroy merely marks and queues, and the end of the
 * frame runs the closing hooks, takes the pointers out of the lists and frees the memory. Lookups,
 * templates and scene changes work on the same object list, whose order decides which match is
 * found first.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/ContentName.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneBuilder.h"

namespace eng {

Engine* Engine::current_ = nullptr;

Engine::Engine(EngineConfig config) : config_(std::move(config)), scenes_(*this), sequences_(time_) {
  assert(!current_ && "one engine at a time");
  // Set early so that code run by the steps below, such as the creation of systems, can reach this
  // engine through Current().
  current_ = this;
  Log::SetStamp(0, 0, 0);  // lines written before the first frame belong to this engine
  Application::Reset();
  LoadLayers();
  auto entries = SystemRegistry::Entries();
  // The sort is stable, so systems with equal order keep their place from the registry.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
  for (const auto& e : entries) systems_.push_back(e.create(*this));
  scenes_.LoadBuildList();
}

// The order matters. Sequences and delayed calls end first because they refer to components, the
// objects go while the systems still exist to be told of it, and the static pointer is cleared
// last so that OnDestroy hooks can still use Current().
Engine::~Engine() {
  sequences_.StopAll();
  invokes_.Clear();
  std::vector<SceneObject*> all;
  for (const auto& o : objects_) all.push_back(o.get());
  FreeObjects(all);
  systems_.clear();
  current_ = nullptr;
}

Engine& Engine::Current() {
  assert(current_ && "no engine");
  return *current_;
}

bool Engine::HasCurrent() { return current_ != nullptr; }

// ---------------------------------------------------------------------------------------------
// The frame. Order matters: see the numbered stages.

void Engine::Frame(double realDt) {
  // 1. Clocks.
  time_.unscaledDeltaTime = std::max(0.0, realDt);
  time_.realTime += time_.unscaledDeltaTime;
  // A long frame is cut before it is scaled: with a maximum of 0.1 s, a 0.5 s frame at time scale
  // 2 moves the game clock by 0.2 s, while realTime gets the full 0.5 s.
  time_.deltaTime = std::min(time_.unscaledDeltaTime, time_.maximumDeltaTime) * time_.timeScale;
  // A running average that starts from the first frame's own delta so that it does not climb from
  // zero. A smooth value of 0.02 and a new delta of 0.03 give 0.022.
  time_.smoothDeltaTime = time_.frameCount == 0 ? time_.deltaTime : time_.smoothDeltaTime * 0.8 + time_.deltaTime * 0.2;
  time_.gameTime += time_.deltaTime;
  time_.frameCount += 1;
  Log::SetStamp(time_.frameCount, time_.gameTime, time_.realTime);

  // 2. Input.
  for (auto& s : systems_) s->OnFrameStart();
  // 3. Start of everything created and not started yet.
  RunStarts();
  // 4. Fixed steps on the game clock, then physics.
  RunFixedSteps();
  // 5. Update.
  RunHook(updaters_, updatersDirty_, &Component::OnUpdate);
  // 6. Delayed calls.
  invokes_.RunDue(time_.gameTime);
  // 7. Timed sequences.
  sequences_.Resume();
  // 8. Late update.
  RunHook(lateUpdaters_, lateDirty_, &Component::OnLateUpdate);
  for (auto& s : systems_) s->OnLateFrame();
  // 9. Draw (only where a backend draws).
  for (auto& s : systems_) s->OnDrawFrame();
  // 10. Queued destroys, then a requested scene load; destroyed objects must be gone before the load.
  ProcessDestroys();
  scenes_.ProcessPending();
  ProcessDestroys();  // copies that removed themselves while the new scene was created
  for (auto& s : systems_) s->OnFrameEnd();
  // Checked at the end, so a quit requested during the frame goes out in that same frame.
  if (Application::QuitRequested() && !Application::QuitSent()) SendAppQuit();
}

void Engine::RunStarts() {
  if (pendingStart_.empty()) return;
  std::vector<Component*> batch;
  // Swapped out so that components created by an OnStart below go into the emptied list and start
  // next frame, instead of changing the list being walked.
  batch.swap(pendingStart_);
  std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) {
    // The type's order comes first, then creation: order 0 with serial 9 runs before order 5 with
    // serial 3.
    return a->type_->order != b->type_->order ? a->type_->order < b->type_->order : a->serial_ < b->serial_;
  });
  for (Component* c : batch) {
    if (c->destroyed_ || c->started_) continue;
    if (!c->IsActiveAndEnabled()) {  // starts once it is shown or enabled
      // Cleared so that RunCreate can queue the component again when it is shown or enabled.
      c->startQueued_ = false;
      continue;
    }
    // Set before the hook, so an OnStart that disables and enables its own component does not
    // queue a second start.
    c->started_ = true;
    c->startQueued_ = false;
    c->OnStart();
  }
}

void Engine::RunFixedSteps() {
  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  // The small tolerance keeps rounding from putting off a step that is just due. With a step of
  // 0.02 and 0.05 accumulated, two steps run and 0.01 waits for the next frame.
  while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && steps < time_.maxFixedStepsPerFrame) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
    // The components' hook runs before the systems' step, so what it changes already counts in
    // that step.
    RunHook(fixedUpdaters_, fixedDirty_, &Component::OnFixedUpdate);
    for (auto& s : systems_) s->OnFixedStep(time_.fixedDeltaTime);
  }
  // At the cap the backlog is cut to at most one step, so slow frames do not pile up work for
  // later ones. A smaller remainder is kept.
  if (steps == time_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, time_.fixedDeltaTime);
}

void Engine::RunHook(std::vector<Component*>& list, bool& dirty, void (Component::*hook)()) {
  // Sorting waits until a pass needs it. Track raises the flag when it adds; removals keep the
  // order and need no new sort.
  if (dirty) {
    std::stable_sort(list.begin(), list.end(), [](Component* a, Component* b) {
      return a->type_->order != b->type_->order ? a->type_->order < b->type_->order : a->serial_ < b->serial_;
    });
    dirty = false;
  }
  // A snapshot: what is created during the pass runs next frame, what is destroyed is skipped.
  snapshot_.assign(list.begin(), list.end());
  // The flags are read just before each call, since a hook earlier in the pass may have disabled,
  // hidden or destroyed this component. The snapshot is a member shared by the passes, so a pass
  // must not be run from inside a hook.
  for (Component* c : snapshot_)
    if (c->started_ && c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy_ &&
        !c->object_->destroyRequested_)
      (c->*hook)();
}

// ---------------------------------------------------------------------------------------------
// Objects and components.

SceneObject* Engine::NewObject(std::string name) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject* o = objects_.back().get();
  o->attached_ = true;
  return o;
}

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
  SceneObject* o = NewObject(std::move(name));
  // Starts inactive so that the parent is in place before the active state is worked out from it.
  o->activeInHierarchy_ = false;
  if (parent) o->transform().SetParent(&parent->transform(), false);
  o->RefreshActive(!parent || parent->ActiveInHierarchy());
  return o;
}

// The lists hold plain pointers and own nothing, so FreeObjects has to remove a component from
// them before its memory goes.
void Engine::Track(Component* c) {
  if (c->type_->hasUpdate) updaters_.push_back(c), updatersDirty_ = true;
  if (c->type_->hasLateUpdate) lateUpdaters_.push_back(c), lateDirty_ = true;
  if (c->type_->hasFixedUpdate) fixedUpdaters_.push_back(c), fixedDirty_ = true;
  if (c->type_->hasDraw) drawers_.push_back(c), drawDirty_ = true;
}

Component* Engine::AddComponentTo(SceneObject& object, const TypeInfo& type) {
  assert(type.create && "abstract component type");
  object.components_.push_back(type.create());
  Component* c = object.components_.back().get();
  // Object and type must be set before any hook runs, because the component reaches its engine and
  // its operations through them.
  c->object_ = &object;
  c->type_ = &type;
  c->serial_ = nextSerial_++;
  // While the object is still being built apart, tracking and creation are left to Attach.
  if (object.attached_) {
    Track(c);
    if (object.activeInHierarchy_) RunCreate(c);
  }
  return c;
}

// Runs whenever the component's object becomes active or the component is enabled on an active
// object. OnCreate therefore runs once, OnEnable each time, and the start is queued as long as it
// has neither run nor been queued.
void Engine::RunCreate(Component* c) {
  if (c->destroyed_) return;
  if (!c->created_) {
    c->created_ = true;
    c->OnCreate();
  }
  // Tested after OnCreate because that hook may have disabled the component or hidden its object.
  if (c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy_) {
    c->OnEnable();
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      pendingStart_.push_back(c);
    }
  }
}

// Takes over objects that were built apart. They are all listed, given their active state and
// tracked before the first hook runs, so an OnCreate can already find the rest of the group.
void Engine::Attach(std::vector<std::unique_ptr<SceneObject>> built, bool executionOrder) {
  std::vector<Component*> toCreate;
  const size_t first = objects_.size();
  for (auto& o : built) {
    o->attached_ = true;
    objects_.push_back(std::move(o));
  }
  for (size_t i = first; i < objects_.size(); ++i) {
    SceneObject* o = objects_[i].get();
    const SceneObject* parent = o->Parent();
    // Reads the parent's finished state, so a parent must come before its children in `built`.
    o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
    for (const auto& c : o->components_) {
      Track(c.get());
      if (o->activeInHierarchy_) toCreate.push_back(c.get());
    }
  }
  // Components of equal order keep the build order. Without the flag, build order alone counts.
  if (executionOrder)
    std::stable_sort(toCreate.begin(), toCreate.end(),
                     [](Component* a, Component* b) { return a->type_->order < b->type_->order; });
  // An OnCreate earlier in this loop may have hidden the object; its components are then created
  // when it is shown.
  for (Component* c : toCreate)
    if (c->object_->activeInHierarchy_) RunCreate(c);
}

void Engine::ObjectActivated(SceneObject& object) {
  // Walked by index because a hook may add components to this object, which would invalidate
  // iterators.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    // A hook may hide the object again, and the remaining components then wait for the next
    // activation.
    if (!object.activeInHierarchy_) return;
    RunCreate(object.components_[i].get());
  }
}

void Engine::ObjectDeactivated(SceneObject& object) {
  // Sequences are stopped, not paused: ObjectActivated does not bring them back. Delayed calls
  // stay pending.
  sequences_.StopHostedOn(object);
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->created_ && c->enabled_ && !c->destroyed_) c->OnDisable();
  }
}

void Engine::ComponentEnabledChanged(Component& c, bool enabled) {
  // On an inactive object the changed flag is enough, because RunCreate reads it when the object
  // is activated.
  if (!c.object_->attached_ || !c.object_->activeInHierarchy_ || c.destroyed_) return;
  if (enabled) RunCreate(&c);
  else if (c.created_) c.OnDisable();
}

void Engine::Destroy(SceneObject* object) {
  // A repeated request is dropped, and so is one for an object below a doomed parent, since the
  // queued parent takes its subtree along.
  if (!object || object->destroyRequested_) return;
  destroyQueue_.push_back(object);
  // The whole subtree is skipped from now on, though it is freed only at the end of the frame.
  std::vector<SceneObject*> stack{object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->destroyRequested_ = true;
    for (Transform* child : o->transform().Children()) stack.push_back(&child->Object());
  }
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  // The component is not marked here, so its hooks go on until the end of the frame and it may be
  // queued twice; ProcessDestroys skips the repeat.
  componentDestroyQueue_.push_back(component);
}

void Engine::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  while (object->Parent()) object = object->Parent();
  object->persistent_ = true;
  // Persistent objects sit before the scene's own, so lookups find them first, as a new scene would.
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == object; });
  if (it == objects_.end()) return;
  auto firstScene = std::find_if(objects_.begin(), objects_.end(), [](const auto& p) { return !p->IsPersistent(); });
  // Moves this one entry forward and shifts those between back by one, keeping their order: [P, A,
  // B, X] becomes [P, X, A, B].
  if (firstScene < it) std::rotate(firstScene, it, it + 1);
}

void Engine::ProcessDestroys() {
  // Destroys asked for by OnDestroy hooks are handled in the same pass.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> components;
    components.swap(componentDestroyQueue_);
    for (Component* c : components) {
      if (c->destroyed_) continue;
      sequences_.StopHostedBy(*c);
      invokes_.Cancel(*c, {});
      if (c->created_ && c->enabled_ && c->object_->activeInHierarchy_) c->OnDisable();
      if (c->created_) c->OnDestroy();
      // The component is marked but stays in memory with its object. Hook passes skip it by this
      // flag, and FreeObjects then does not run OnDestroy again.
      c->destroyed_ = true;
    }
    std::vector<SceneObject*> roots;
    roots.swap(destroyQueue_);
    std::vector<SceneObject*> doomed;
    for (SceneObject* root : roots) {
      // Collect the subtree, parents first.
      std::vector<SceneObject*> stack{root};
      while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        doomed.push_back(o);
        // Marked again because children may have joined the subtree since Destroy walked it.
        o->destroyRequested_ = true;
        for (auto it = o->transform().Children().rbegin(); it != o->transform().Children().rend(); ++it)
          stack.push_back(&(*it)->Object());
      }
    }
    // Queued subtrees can overlap, as when a child is destroyed before its parent, and sorting
    // brings the repeats together for unique to drop.
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    if (!doomed.empty()) FreeObjects(doomed);
  }
}

// Goes over the whole group stage by stage: OnDisable for all, then OnDestroy, then the systems
// are told, the lists cleaned, the hierarchy cut and the memory released. A hook can thus still
// reach the other objects of the group.
void Engine::FreeObjects(std::vector<SceneObject*> doomed) {
  for (SceneObject* o : doomed) {
    sequences_.StopHostedOn(*o);
    for (const auto& c : o->components_) {
      invokes_.Cancel(*c, {});
      if (!c->destroyed_ && c->created_ && c->enabled_ && o->activeInHierarchy_) c->OnDisable();
    }
  }
  for (SceneObject* o : doomed)
    for (const auto& c : o->components_)
      if (!c->destroyed_) {
        if (c->created_) c->OnDestroy();
        c->destroyed_ = true;
      }
  for (SceneObject* o : doomed)
    for (auto& s : systems_) s->OnObjectDestroyed(*o);
  // Pointers to destroyed components must leave the lists before the objects are erased, or the
  // next pass would read freed memory. This also sweeps out components that were destroyed singly
  // before.
  auto dead = [](Component* c) { return c->destroyed_; };
  for (auto* list : {&updaters_, &lateUpdaters_, &fixedUpdaters_, &drawers_, &pendingStart_})
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
  for (SceneObject* o : doomed) {
    o->transform_.DetachFromParent();
    // A child outside the group becomes a root instead of pointing at a freed parent.
    for (Transform* child : o->transform_.children_) child->parent_ = nullptr;
    o->transform_.children_.clear();
  }
  // Free them; the table slots die with the objects.
  std::sort(doomed.begin(), doomed.end());
  // The binary search needs the sort above. Surviving objects keep their order, on which lookups
  // depend.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](const std::unique_ptr<SceneObject>& p) {
                                  return std::binary_search(doomed.begin(), doomed.end(), p.get());
                                }),
                 objects_.end());
}

// The source is a template asset or an object that remembers the JSON it was read from. Either way
// the copy is built from JSON, so an object's present state is not carried over.
SceneObject* Engine::Instantiate(const TemplateRef& templ, const Vec3& position, const Quat& rotation,
                                 SceneObject* parent) {
  std::shared_ptr<const nlohmann::json> tree;
  std::string file;
  std::shared_ptr<const void> owner;
  std::string name;
  if (templ.asset) {
    owner = templ.asset;
    // Points at the tree but shares ownership with the template, so the tree cannot go away while
    // the copy is built.
    tree = std::shared_ptr<const nlohmann::json>(templ.asset, &templ.asset->Tree());
    file = templ.asset->File();
  } else if (SceneObject* source = templ.object.Get(); source && source->Source()) {
    tree = source->Source();
    owner = tree;
    file = "copy of \"" + source->Path() + "\"";
  } else {
    Log::Error("Instantiate: the template is missing or was not loaded from a file");
    return nullptr;
  }
  SceneBuilder builder(*this, file, SceneBuilder::WorldScope::Everything);
  SceneObject* root = builder.BuildCopy(*tree, file, owner);
  if (!root) {
    for (const std::string& e : builder.Errors()) Log::Error(e);
    return nullptr;
  }
  root->SetName(root->Name() + "(Clone)");
  if (parent) root->transform().SetParent(&parent->transform(), false);
  // Set after parenting, so that the change of parent cannot shift the pose asked for.
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  // Attached last, so OnCreate hooks already see the final name, parent and pose.
  Attach(builder.TakeObjects(), false);
  return root;
}

std::shared_ptr<const Template> Engine::LoadTemplate(std::string_view name) {
  // A loaded template is kept by name and its file is not read again. Failures are not remembered,
  // so a later call tries again.
  for (const auto& [n, t] : templateCache_)
    if (n == name) return t;
  const std::string file = config_.contentDir + "/templates/" + std::string(name) + ".json";
  // Template names come from scene files: keep them to plain names inside the templates folder.
  if (!ContentName::IsPlain(name)) {
    Log::Error("template name " + ContentName::Quoted(name) + " is not a plain name");
    return nullptr;
  }
  JsonFile::Document doc = JsonFile::Read(file);
  // A missing file gives null without an error line, unlike the other failures here, so reporting
  // it is up to the caller.
  if (doc.status == JsonFile::Status::Missing) return nullptr;
  if (doc.status == JsonFile::Status::Invalid || !doc.value.is_object()) {
    Log::Error(doc.status == JsonFile::Status::Invalid ? doc.error : file + ": not a JSON object");
    return nullptr;
  }
  auto t = std::make_shared<const Template>(std::string(name), "templates/" + std::string(name) + ".json",
                                            std::move(doc.value));
  templateCache_.emplace_back(std::string(name), t);
  return t;
}

// ---------------------------------------------------------------------------------------------
// Lookup.

namespace {

// A name without a slash matches any object, nested or not, in list order. For "Car/Wheel" the
// roots called "Car" are tried first, then any object called "Car", and the rest of the path is
// looked up below it.
SceneObject* FindPath(const std::vector<std::unique_ptr<SceneObject>>& objects, std::string_view path,
                      bool includeInactive) {
  auto usable = [&](const SceneObject* o) {
    return o && !o->IsDestroyRequested() && (includeInactive || o->ActiveInHierarchy());
  };
  const size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (const auto& o : objects)
      if (o->Name() == path && usable(o.get())) return o.get();
    return nullptr;
  }
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = path.substr(slash + 1);
  for (int pass = 0; pass < 2; ++pass)  // roots first, then any object of that name
    for (const auto& o : objects) {
      if (o->Name() != first || (pass == 0 && o->Parent())) continue;
      Transform* t = o->transform().Find(rest);
      // A miss does not end the search, because another object with the same first name may hold
      // the rest of the path.
      if (t && usable(&t->Object())) return &t->Object();
    }
  return nullptr;
}

}  // namespace

SceneObject* Engine::Find(std::string_view path) const { return FindPath(objects_, path, false); }

SceneObject* Engine::FindIncludingInactive(std::string_view path) const { return FindPath(objects_, path, true); }

SceneObject* Engine::FindWithTag(std::string_view tag) const {
  // The first match in list order wins, so objects moved to the front by DontDestroyOnLoad come
  // before the scene's own.
  for (const auto& o : objects_)
    if (o->Tag() == tag && o->ActiveInHierarchy() && !o->IsDestroyRequested()) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  for (const auto& o : objects_)
    if (o->Tag() == tag && o->ActiveInHierarchy() && !o->IsDestroyRequested()) found.push_back(o.get());
  return found;
}

// ---------------------------------------------------------------------------------------------
// Scenes, application events, layers.

void Engine::UnloadScene() {
  for (auto& s : systems_) s->OnBeforeSceneLoad();
  std::vector<SceneObject*> doomed;
  for (const auto& o : objects_)
    if (!o->IsPersistent()) doomed.push_back(o.get());
  // All are marked before any hook runs, so a lookup made from OnDisable or OnDestroy no longer
  // finds objects of the old scene.
  for (SceneObject* o : doomed) o->destroyRequested_ = true;
  if (!doomed.empty()) FreeObjects(doomed);
}

void Engine::SendAppPause(bool paused) {
  for (auto& s : systems_) s->OnAppPause(paused);
  // Gathered first because a hook may create objects or components and so change the containers
  // being walked.
  std::vector<Component*> all;
  for (const auto& o : objects_)
    for (const auto& c : o->components_) all.push_back(c.get());
  for (Component* c : all)
    if (c->created_ && c->IsActiveAndEnabled()) c->OnAppPause(paused);
}

void Engine::SendAppQuit() {
  // Marked before the hooks run, so the events count as sent whatever the hooks do.
  Application::MarkQuitSent();
  std::vector<Component*> all;
  for (const auto& o : objects_)
    for (const auto& c : o->components_) all.push_back(c.get());
  for (Component* c : all)
    if (c->created_ && c->IsActiveAndEnabled()) c->OnAppQuit();
  for (auto& s : systems_) s->OnAppQuit();
}

void Engine::LoadLayers() {
  // Lookups return the first match, so these entries win over the file's: a "UI" set to 7 there
  // still gives 5.
  layers_ = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
  const std::string file = config_.contentDir + "/layers.json";
  const std::optional<nlohmann::json> doc = JsonFile::ReadOrReport(file);
  if (!doc) return;
  const nlohmann::json& j = *doc;
  if (!j.is_object() || !j.contains("layers") || !j["layers"].is_object()) {
    Log::Error(file + ": expected {\"layers\": {\"Name\": number}}");
    return;
  }
  for (auto it = j["layers"].begin(); it != j["layers"].end(); ++it) {
    if (!it.value().is_number_integer() || it.value().get<int64_t>() < 0 || it.value().get<int64_t>() > 31) {
      Log::Error(file + ": layer " + ContentName::Quoted(it.key()) + " must be a number from 0 to 31");
      // A bad entry is left out and the remaining layers are still read.
      continue;
    }
    layers_.emplace_back(it.key(), it.value().get<int>());
  }
}

int Engine::LayerFromName(std::string_view name) const {
  for (const auto& [n, l] : layers_)
    if (n == name) return l;
  // Layer numbers run from 0 to 31, so -1 cannot be mistaken for one.
  return -1;
}

std::string Engine::LayerName(int layer) const {
  for (const auto& [n, l] : layers_)
    if (l == layer) return n;
  return {};
}

}  // namespace eng
