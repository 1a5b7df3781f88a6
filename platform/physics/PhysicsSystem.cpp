/*
 * Mirrors the scene's colliders and rigid bodies into a Bullet world and turns what Bullet finds
 * into hooks and query results. Components that join or leave change the entry of their scene
 * object, and the entry's bodies are then built anew. A fixed step has a strict order: bodies
 * follow transforms, Bullet steps, dynamic poses go back to transforms, the other bodies follow
 * once more, and the pairs found are compared with those remembered from the step before. Pairs
 * are keyed by collider id with the lower id first, so both sides of a pair lead to the same key.
 * Queries and the controller helpers read the same world between steps.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CollisionRules.h"
#include "platform/physics/ContactCollector.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/RayCollector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SweepCollector.h"

namespace eng {

namespace {

// A contact point this close counts as touching. Bullet keeps points a little apart as well, and
// a pair stays in contact until all its points are gone, so a resting body does not flicker.
constexpr float kTouchDistance = 0.001f;

std::string Describe(const Collider& c) { return c.Type().name + " of \"" + c.Object().Path() + "\""; }

// Sends a hook to every enabled component of an object that is still in play.
template <class Hook>
void SendToObject(SceneObject& object, Hook hook) {
  // The loop runs over a copy of the list, because a hook may add or remove components and that
  // would invalidate an iterator into Components(). Enabled state is read just before each call,
  // so a hook can still silence a component later in the list.
  if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return;
  std::vector<Component*> receivers;
  receivers.reserve(object.Components().size());
  for (const auto& c : object.Components()) receivers.push_back(c.get());
  for (Component* c : receivers)
    if (c->IsActiveAndEnabled()) hook(*c);
}

// Must apply the same two tests as Rebuild. If this accepted a collider that Rebuild leaves out,
// the collider would stay without a body and FollowTransforms would rebuild its entry on every
// step.
bool Usable(const Collider& c) {
  const ColliderShape shape = c.Shape();
  return shape.Problem().empty() && !shape.FlatAt(c.Object().transform().LossyScale());
}

}  // namespace

// The world keeps plain pointers to the dispatcher, broadphase, solver and configuration. They are
// declared before it in the class, so they are built first and destroyed after it; keep that order
// when adding members.
PhysicsSystem::PhysicsSystem(Engine& engine)
    : engine_(engine),
      rules_(std::make_unique<CollisionRules>()),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
  world_->setGravity(ToBt(gravity_));
  // Once a callback is set, Bullet asks it about new pairs instead of running its own group and
  // mask test. The cache holds a plain pointer, so the rules have to outlive the world.
  world_->getPairCache()->setOverlapFilterCallback(rules_.get());
  // Bounding boxes are refreshed by hand for what moved; resting static geometry is left alone.
  world_->setForceUpdateAllAabbs(false);
}

// Members die in reverse order, so the entries and their bodies would go before the world. Taking
// the bodies out here keeps the world's destructor from walking over deleted objects.
PhysicsSystem::~PhysicsSystem() {
  for (auto& [id, entry] : entries_)
    for (auto& body : entry.bodies) RemoveBody(*body);
}

PhysicsSystem& PhysicsSystem::Get() { return Of(Engine::Current()); }

PhysicsSystem& PhysicsSystem::Of(Engine& engine) {
  PhysicsSystem* physics = engine.GetSystem<PhysicsSystem>();
  assert(physics && "the physics system is registered with every engine");
  return *physics;
}

// ---------------------------------------------------------------------------------------------
// Components joining and leaving the world.

uint64_t PhysicsSystem::IdOf(Collider& collider) {
  // Ids start at 1, so 0 means that none was given yet. A collider keeps its id when it is
  // disabled and enabled again, which lets ignore rules stored under the id survive.
  if (!collider.id_) collider.id_ = ++lastColliderId_;
  return collider.id_;
}

void PhysicsSystem::Register(Collider& collider) {
  if (collider.registered_) return;
  IdOf(collider);
  collider.registered_ = true;
  // The first component of an object to arrive creates the entry; later ones share it.
  Entry& entry = entries_[collider.Object().Id()];
  entry.object = &collider.Object();
  entry.colliders.push_back(&collider);
  Rebuild(entry);
}

// The remembered pairs are dropped before the next comparison in Report, which is why no exit
// follows. Clearing the flag also stops events already queued in a running Report, since it checks
// the flag before each delivery.
void PhysicsSystem::Unregister(Collider& collider) {
  if (!collider.registered_) return;
  collider.registered_ = false;
  DropPairsOf(collider.id_);
  auto it = entries_.find(collider.Object().Id());
  if (it == entries_.end()) return;
  auto& list = it->second.colliders;
  list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
  Rebuild(it->second);
  // An entry stays as long as a collider or a rigidbody needs it. The erase comes last because the
  // list and the rebuilt bodies live inside the entry.
  if (list.empty() && !it->second.rigidbody) entries_.erase(it);
}

// Goes further than Unregister, which leaves the ignore rules in place: here those stored under
// the collider's id are dropped too.
void PhysicsSystem::Forget(Collider& collider) {
  Unregister(collider);
  if (collider.id_) rules_->Forget(collider.id_);
}

void PhysicsSystem::Register(Rigidbody& rigidbody) {
  if (rigidbody.registered_) return;
  Entry& entry = entries_[rigidbody.Object().Id()];
  entry.object = &rigidbody.Object();
  // The refused rigidbody keeps its registered flag false, so its own Unregister later returns at
  // once and does not disturb the one in use.
  if (entry.rigidbody) {
    Log::Error("\"" + rigidbody.Object().Path() + "\" has more than one Rigidbody; only the first one is simulated");
    return;
  }
  rigidbody.registered_ = true;
  entry.rigidbody = &rigidbody;
  Rebuild(entry);
}

void PhysicsSystem::Unregister(Rigidbody& rigidbody) {
  if (!rigidbody.registered_) return;
  rigidbody.registered_ = false;
  auto it = entries_.find(rigidbody.Object().Id());
  if (it == entries_.end() || it->second.rigidbody != &rigidbody) return;
  // Cleared before the rebuild, so that the solid colliders come back as static bodies.
  it->second.rigidbody = nullptr;
  Rebuild(it->second);
  if (it->second.colliders.empty()) entries_.erase(it);
}

// Builds the entry's bodies from nothing. With a rigidbody, all solid colliders share one body;
// without one, each gets a static body of its own. An object with two boxes and a trigger thus has
// two bodies with a rigidbody and three without. Colliders that can't be used stay in the entry's
// list but get no body, so that FollowTransforms can pick them up later.
void PhysicsSystem::Rebuild(Entry& entry) {
  // The world holds plain pointers, so the old bodies must leave it before clear() deletes them.
  for (auto& body : entry.bodies) RemoveBody(*body);
  entry.bodies.clear();

  std::vector<Collider*> solids;
  std::vector<Collider*> alone;  // triggers and character controllers: a body each
  const Vec3 scale = entry.object->transform().LossyScale();
  for (Collider* c : entry.colliders) {
    const ColliderShape shape = c->Shape();
    const std::string problem = shape.Problem();
    if (!problem.empty()) {
      Log::Error(Describe(*c) + ": " + problem + "; the collider is left out of physics");
      continue;
    }
    if (shape.FlatAt(scale)) continue;  // back once the object is scaled up again
    if (dynamic_cast<CharacterController*>(c) || c->isTrigger)
      alone.push_back(c);
    else
      solids.push_back(c);
  }
  SceneObject& object = *entry.object;
  // A rigidbody whose object has no usable solid collider gets no dynamic or kinematic body.
  // Triggers on the object still get theirs below.
  if (entry.rigidbody && !solids.empty()) {
    const BodyKind kind = entry.rigidbody->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    entry.bodies.push_back(std::make_unique<PhysicsBody>(object, kind, solids, entry.rigidbody));
  } else {
    for (Collider* c : solids)
      entry.bodies.push_back(std::make_unique<PhysicsBody>(object, BodyKind::Static, std::vector{c}, nullptr));
  }
  for (Collider* c : alone) {
    // The type is asked before the trigger flag matters, so a character controller is treated as a
    // character even when isTrigger is set.
    const BodyKind kind = dynamic_cast<CharacterController*>(c) ? BodyKind::Character : BodyKind::Trigger;
    entry.bodies.push_back(std::make_unique<PhysicsBody>(object, kind, std::vector{c}, nullptr));
  }
  for (auto& body : entry.bodies) AddBody(*body);
}

void PhysicsSystem::AddBody(PhysicsBody& body) {
  // Each layer is one bit: layer 3 gives group 8. The shift is unsigned because layer 31 lands on
  // the top bit.
  const int group = static_cast<int>(1u << body.Layer());
  const int mask = static_cast<int>(rules_->MaskOf(body.Layer()));
  if (btRigidBody* rigid = body.Rigid()) {
    world_->addRigidBody(rigid, group, mask);
    // Comes after adding, because addRigidBody gives a dynamic body the world's gravity and would
    // overwrite one set earlier.
    body.ApplyRigidbodySettings(engine_.time().fixedDeltaTime, gravity_);
  } else {
    world_->addCollisionObject(body.Bt(), group, mask);
  }
}

void PhysicsSystem::RemoveBody(PhysicsBody& body) {
  if (btRigidBody* rigid = body.Rigid())
    world_->removeRigidBody(rigid);
  else
    world_->removeCollisionObject(body.Bt());
}

// Forced box updates are off, so a resting body moved by hand keeps its old bounding box in the
// broadphase until this runs. Rays and contact tests would go on looking for it in the old place.
void PhysicsSystem::RefreshAabb(PhysicsBody& body) { world_->updateSingleAabb(body.Bt()); }

// The id can be in either half of a key, so both maps are searched in full rather than by range.
void PhysicsSystem::DropPairsOf(uint64_t collider) {
  auto involves = [collider](const PairKey& k) { return k.first == collider || k.second == collider; };
  std::erase_if(overlaps_, [&](const auto& p) { return involves(p.first); });
  std::erase_if(contacts_, [&](const auto& p) { return involves(p.first); });
}

// The colliders are unregistered one by one, and the last of them removes the entry if there is no
// rigidbody. The lookup after the loop catches an entry that a rigidbody still holds.
void PhysicsSystem::OnObjectDestroyed(SceneObject& object) {
  for (const auto& c : object.Components())
    if (auto* collider = dynamic_cast<Collider*>(c.get())) {
      Unregister(*collider);
      if (collider->id_) rules_->Forget(collider->id_);
    }
  auto it = entries_.find(object.Id());
  if (it == entries_.end()) return;
  for (auto& body : it->second.bodies) RemoveBody(*body);
  entries_.erase(it);
}

// ---------------------------------------------------------------------------------------------
// The fixed step.

void PhysicsSystem::OnFixedStep(double dt) {
  if (entries_.empty() && overlaps_.empty() && contacts_.empty()) return;
  FollowTransforms(true);
  for (auto& [id, entry] : entries_)
    for (auto& body : entry.bodies)
      if (body->IsDynamic()) {
        // Applied on every step, so changes made to a Rigidbody in between take effect without a
        // rebuild.
        body->ApplyRigidbodySettings(dt, gravity_);
        // Kept because the solver takes the impact out of the velocity. A ball that lands at 5 m/s
        // may be at rest after the step, yet the collision report needs the 5.
        body->velocityBeforeStep = ToVec3(body->Rigid()->getLinearVelocity());
      }
  // One step of exactly dt: the engine already runs fixed steps, Bullet must not subdivide them.
  world_->stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
  WriteBackDynamics();
  // Colliders under a dynamic body moved with it.
  FollowTransforms(false);
  // Both searches finish before Report sends the first hook, so nothing a hook does can change the
  // sets being compared.
  Report(FindOverlaps(), FindContacts());
}

void PhysicsSystem::SyncTransforms() { FollowTransforms(true); }

// Runs on both sides of the step. Beforehand every body follows its transform, dynamic ones
// included; afterwards only the others do, to catch up with parents that the step moved.
void PhysicsSystem::FollowTransforms(bool beforeStep) {
  for (auto& [id, entry] : entries_) {
    // Rebuilding is limited to the pass before the step. Taking a body out of Bullet destroys its
    // contact manifolds, and FindContacts still has to read those after the step.
    if (beforeStep) {
      bool stale = false;
      for (auto& body : entry.bodies) stale = stale || body->IsStale();
      // A collider left out for bad measures or a flat scale comes in once that is over.
      for (Collider* c : entry.colliders) stale = stale || (!c->body_ && Usable(*c));
      if (stale) {
        Rebuild(entry);  // made at the transform's pose
        continue;
      }
    }
    for (auto& body : entry.bodies) {
      // After the step a dynamic body is where the step put it; before it, code may have teleported it.
      if (body->IsDynamic() && !beforeStep) continue;
      // The bounding box is refreshed only when the body reports that it followed, so resting
      // bodies cost the broadphase nothing.
      if (body->FollowTransform()) RefreshAabb(*body);
    }
  }
}

void PhysicsSystem::WriteBackDynamics() {
  std::vector<std::pair<int, PhysicsBody*>> dynamics;
  for (auto& [id, entry] : entries_)
    for (auto& body : entry.bodies)
      if (body->IsDynamic()) {
        // Depth is the number of ancestors: 0 for a root, 2 for a grandchild. Moving a parent
        // drags its children along, so a child written first would end up displaced by its
        // parent's motion. The stable sort keeps object id order among equal depths.
        int depth = 0;
        for (const SceneObject* p = entry.object->Parent(); p; p = p->Parent()) ++depth;
        dynamics.emplace_back(depth, body.get());
      }
  // Parents first, so a dynamic child is placed relative to where its parent ended up.
  std::stable_sort(dynamics.begin(), dynamics.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, body] : dynamics) {
    const btTransform& pose = body->Bt()->getWorldTransform();
    Transform& t = body->Object().transform();
    t.SetPosition(ToVec3(pose.getOrigin()));
    t.SetRotation(ToQuat(pose.getRotation()));
    // Marks the pose as known, so the next pass does not take this write-back for a move made by
    // code.
    body->MarkSynced();
    RefreshAabb(*body);
  }
}

// Tests each trigger against the world directly. Two overlapping triggers find each other from
// both sides, and the ordered key with try_emplace leaves one record of them.
std::map<PhysicsSystem::PairKey, PhysicsSystem::Overlap> PhysicsSystem::FindOverlaps() const {
  std::map<PairKey, Overlap> found;
  for (const auto& [id, entry] : entries_)
    for (const auto& body : entry.bodies) {
      if (!body->IsTrigger()) continue;
      const PhysicsBody& trigger = *body;
      ContactCollector collector(*trigger.Bt(), [&](const PhysicsBody& other) {
        // Colliders of one object do not trigger each other.
        return &other.Object() != &trigger.Object() && rules_->MayTouch(trigger, other);
      });
      world_->contactTest(trigger.Bt(), collector);
      // Rebuild gives each trigger a body of its own, so the first collider is the only one.
      Collider* mine = trigger.Colliders().front();
      for (const auto& contact : collector.Contacts()) {
        // Bullet can also report points across a small gap. A distance of 0 or less is an overlap;
        // 0.01 is not.
        if (contact.distance > 0) continue;
        Collider* other = contact.body->ColliderAt(contact.part);
        // With ids 7 and 3 the key is {3, 7} and `a` is collider 3, whichever of them is the
        // trigger.
        if (mine->id_ < other->id_)
          found.try_emplace({mine->id_, other->id_}, Overlap{mine, other});
        else
          found.try_emplace({other->id_, mine->id_}, Overlap{other, mine});
      }
    }
  return found;
}

// Reads the manifolds left by the step instead of testing again, so the reports match what the
// solver worked on. The result also holds pairs that are merely close; Report decides which of
// them count.
std::map<PhysicsSystem::PairKey, PhysicsSystem::Contact> PhysicsSystem::FindContacts() const {
  std::map<PairKey, Contact> found;
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    // A manifold can exist for two bodies whose bounding boxes overlap while the shapes have no
    // contact point.
    if (m->getNumContacts() == 0) continue;
    const auto* body0 = static_cast<const PhysicsBody*>(m->getBody0()->getUserPointer());
    const auto* body1 = static_cast<const PhysicsBody*>(m->getBody1()->getUserPointer());
    if (!body0 || !body1 || (!body0->IsDynamic() && !body1->IsDynamic())) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      // Colliders are looked up for each point, not for each manifold, because one body may carry
      // several colliders and its points can belong to different ones.
      Collider* c0 = body0->ColliderAt(p.m_index0);
      Collider* c1 = body1->ColliderAt(p.m_index1);
      const bool zeroFirst = c0->id_ < c1->id_;
      const PairKey key = zeroFirst ? PairKey{c0->id_, c1->id_} : PairKey{c1->id_, c0->id_};
      auto [it, fresh] = found.try_emplace(key, Contact{zeroFirst ? c0 : c1, zeroFirst ? c1 : c0});
      Contact& contact = it->second;
      const float distance = p.getDistance();
      if (distance <= kTouchDistance) contact.touching = true;
      // Distance is negative when the shapes penetrate, so the smallest is the deepest. The first
      // point must be taken regardless: `deepest` starts at 0, and a pair whose only point has a
      // gap of 0.0005 would otherwise keep the default point and normal.
      if (fresh || distance < contact.deepest) {
        contact.deepest = distance;
        contact.point = ToVec3((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from body 1 towards body 0.
        const Vec3 normal = ToVec3(p.m_normalWorldOnB);
        // The stored normal points from `b` to `a`. It fits as it is when body 0 holds the lower
        // id and is turned around otherwise.
        contact.normal = zeroFirst ? normal : -normal;
      }
    }
  }
  return found;
}

// Dynamic bodies answer with the value saved before the step. Other rigid bodies answer with
// Bullet's current velocity, and a collider without a body counts as standing still.
Vec3 PhysicsSystem::VelocityBeforeStep(const Collider& collider) const {
  const PhysicsBody* body = collider.body_;
  if (!body) return Vec3(0);
  if (body->IsDynamic()) return body->velocityBeforeStep;
  if (const btRigidBody* rigid = body->Rigid()) return ToVec3(rigid->getLinearVelocity());
  return Vec3(0);
}

// Compares the new pairs with the remembered ones, queues the events, stores the new state and
// only then calls hooks. Exits go out first, then enters, then collision begins, each group in key
// order.
void PhysicsSystem::Report(std::map<PairKey, Overlap> overlaps, const std::map<PairKey, Contact>& contacts) {
  enum class Kind { Exit, Enter, Begin };
  struct Event {
    Kind kind;
    Collider* a;
    Collider* b;
    Collision onA;  // what a's object is told; b's is the mirror image
  };
  std::vector<Event> events;
  for (const auto& [key, pair] : overlaps_)
    if (!overlaps.count(key)) events.push_back({Kind::Exit, pair.a, pair.b, {}});
  for (const auto& [key, pair] : overlaps)
    if (!overlaps_.count(key)) events.push_back({Kind::Enter, pair.a, pair.b, {}});

  // A pair begins when it first touches and stays in contact while it keeps any contact point.
  std::map<PairKey, Contact> kept;
  for (const auto& [key, contact] : contacts) {
    const bool wasTouching = contacts_.count(key) != 0;
    // A pair first seen at a gap of 0.01 is not kept. At 0.0005 it begins, and if the gap then
    // grows to 0.01 it is still kept, without a second begin.
    if (!contact.touching && !wasTouching) continue;
    kept.emplace(key, contact);
    if (wasTouching) continue;
    Collision onA;
    onA.collider = contact.b;
    onA.rigidbody = contact.b->AttachedRigidbody();
    onA.point = contact.point;
    onA.normal = contact.normal;
    // Velocity of the other side as seen from `a`. If `a` rests and `b` falls at (0, -5, 0), `a`
    // is told (0, -5, 0) and `b` is told (0, 5, 0).
    onA.relativeVelocity = VelocityBeforeStep(*contact.b) - VelocityBeforeStep(*contact.a);
    events.push_back({Kind::Begin, contact.a, contact.b, onA});
  }
  // Stored before any hook runs. A hook that disables a collider erases its pairs from these maps,
  // and storing afterwards would bring them back.
  overlaps_ = std::move(overlaps);
  contacts_ = std::move(kept);

  // Hooks may disable colliders or deactivate objects: check before each delivery.
  auto live = [](const Collider* c) { return c->registered_ && c->body_; };
  for (Event& e : events) {
    for (int side = 0; side < 2; ++side) {
      // Leaves the loop over the two sides, not the loop over events. If the first side's hook
      // takes either collider out of the world, the second side is not told.
      if (!live(e.a) || !live(e.b)) break;
      Collider& receiver = side == 0 ? *e.a : *e.b;
      Collider& other = side == 0 ? *e.b : *e.a;
      switch (e.kind) {
        case Kind::Exit:
          SendToObject(receiver.Object(), [&](Component& c) { c.OnTriggerExit(other); });
          break;
        case Kind::Enter:
          SendToObject(receiver.Object(), [&](Component& c) { c.OnTriggerEnter(other); });
          break;
        case Kind::Begin: {
          Collision collision = e.onA;
          // The contact point is the same for both sides; only the other collider, its rigidbody
          // and the two directions change.
          if (side == 1) {
            collision.collider = e.a;
            collision.rigidbody = e.a->AttachedRigidbody();
            collision.normal = -collision.normal;
            collision.relativeVelocity = -collision.relativeVelocity;
          }
          SendToObject(receiver.Object(), [&](Component& c) { c.OnCollisionBegin(collision); });
          break;
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Queries.

bool PhysicsSystem::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                            uint32_t layerMask, bool hitTriggers) const {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(length > 0) || !(maxDistance > 0)) return false;
  const Vec3 dir = direction / length;
  const float reach = std::min(maxDistance, kMaxRayDistance);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  RayCollector collector(layerMask, hitTriggers, true);
  world_->rayTest(from, to, collector);
  if (collector.Hits().empty()) return false;
  const RayCollector::Hit& h = collector.Hits().front();
  hit.collider = h.body->ColliderAt(h.part);
  hit.object = &hit.collider->Object();
  // Bullet gives the hit as a fraction of the ray. With a reach of 40, a fraction of 0.25 is a
  // distance of 10.
  hit.distance = h.fraction * reach;
  hit.point = origin + dir * hit.distance;
  hit.normal = glm::normalize(ToVec3(h.normal));
  return true;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                  uint32_t layerMask, bool hitTriggers) const {
  std::vector<RaycastHit> hits;
  const float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance > 0)) return hits;
  const Vec3 dir = direction / length;
  const float reach = std::min(maxDistance, kMaxRayDistance);
  RayCollector collector(layerMask, hitTriggers, false);
  world_->rayTest(ToBt(origin), ToBt(origin + dir * reach), collector);
  for (const auto& h : collector.Hits()) {
    RaycastHit hit;
    hit.collider = h.body->ColliderAt(h.part);
    hit.object = &hit.collider->Object();
    hit.distance = h.fraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(ToVec3(h.normal));
    hits.push_back(hit);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    // Equal distances are ordered by collider id, so the result does not depend on the order in
    // which Bullet visits the colliders.
    return a.distance != b.distance ? a.distance < b.distance : a.collider->id_ < b.collider->id_;
  });
  return hits;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                    bool hitTriggers) const {
  std::vector<Collider*> found;
  if (!(radius > 0)) return found;
  btSphereShape ball(radius);
  // The probe is not added to the world; contactTest accepts an outside object, so the query
  // leaves no trace.
  btCollisionObject probe;
  probe.setCollisionShape(&ball);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  ContactCollector collector(probe, [&](const PhysicsBody& body) {
    return (hitTriggers || !body.IsTrigger()) && ((layerMask >> body.Object().Layer()) & 1u);
  });
  world_->contactTest(&probe, collector);
  // Several contact points can name the same collider. The map keeps one for each id and also puts
  // the result in id order.
  std::map<uint64_t, Collider*> unique;
  for (const auto& contact : collector.Contacts()) {
    if (contact.distance > 0) continue;
    Collider* c = contact.body->ColliderAt(contact.part);
    unique.emplace(c->id_, c);
  }
  for (const auto& [id, c] : unique) found.push_back(c);
  return found;
}

// The rule itself is stored by id, so it can be set before either collider has been enabled. The
// rest brings a pair that is already in the world into line at once.
void PhysicsSystem::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  rules_->SetIgnored(IdOf(a), IdOf(b), ignore);
  // Colliders that share a body have no pair between them in Bullet.
  if (!a.body_ || !b.body_ || a.body_ == b.body_) return;
  btBroadphaseProxy* pa = a.body_->Bt()->getBroadphaseHandle();
  btBroadphaseProxy* pb = b.body_->Bt()->getBroadphaseHandle();
  if (!pa || !pb) return;
  btOverlappingPairCache* pairs = world_->getPairCache();
  if (ignore) {
    // Forget the pair's contact points now, or the solver would keep pushing them apart.
    pairs->removeOverlappingPair(pa, pb, dispatcher_.get());
    // With the pair forgotten, two colliders that still touch when the rule is lifted begin their
    // contact anew.
    contacts_.erase(a.id_ < b.id_ ? PairKey{a.id_, b.id_} : PairKey{b.id_, a.id_});
  } else if (TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax) &&
             !pairs->findPair(pa, pb)) {
    // The cache still asks the filter callback, so a pair that the rules refuse for another reason
    // is not added.
    pairs->addOverlappingPair(pa, pb);  // the broadphase would only notice once one of them moves
  }
}

bool PhysicsSystem::IsIgnoringCollision(const Collider& a, const Collider& b) const {
  return a.id_ && b.id_ && rules_->IsIgnored(a.id_, b.id_);
}

void PhysicsSystem::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    Log::Error("IgnoreLayerCollision: layers must be 0 to 31, not " + std::to_string(layerA) + " and " +
               std::to_string(layerB));
    return;
  }
  // Nothing changes if the layers already behave as asked, which saves taking every body out and
  // back in.
  if (rules_->LayersCollide(layerA, layerB) == !ignore) return;
  rules_->SetLayersCollide(layerA, layerB, !ignore);
  // Every body takes its new mask; the broadphase redoes its pairs as they are added back.
  for (auto& [id, entry] : entries_)
    for (auto& body : entry.bodies) {
      // Bullet takes group and mask when an object is added, hence the round trip. The remembered
      // contacts are left alone, so pairs that still touch in the next step do not begin a second
      // time.
      RemoveBody(*body);
      AddBody(*body);
    }
}

bool PhysicsSystem::IsIgnoringLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return !rules_->LayersCollide(layerA, layerB);
}

void PhysicsSystem::SetGravity(const Vec3& gravity) {
  // Our copy is what AddBody and each step hand to the bodies, so it has to change together with
  // Bullet's.
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
}

// ---------------------------------------------------------------------------------------------
// Character controller support.

bool PhysicsSystem::BlocksController(const PhysicsBody& controller, const PhysicsBody& other) const {
  // Dynamic bodies get out of the way themselves; the controller's own hierarchy never blocks it.
  if (other.IsTrigger() || other.IsDynamic()) return false;
  if (other.Object().IsDescendantOf(controller.Object())) return false;
  return rules_->MayTouch(controller, other);
}

// Gives the place of the controller's shape, which is not the object's origin when `center` is
// set. Like the helpers below, it needs a controller that has a body.
Vec3 PhysicsSystem::ControllerPosition(const CharacterController& controller) const {
  return ToVec3(controller.body_->PoseFromTransform().getOrigin());
}

// Returns the part of `motion` that is free: 0.25 for a motion of 2 m means 0.5 m until the hit.
// Without a hit it returns 1 and leaves `normal` as it was. The identity rotation at both ends
// means the shape does not turn with its object.
float PhysicsSystem::SweepController(const CharacterController& controller, const Vec3& from, const Vec3& motion,
                                     Vec3& normal) const {
  const PhysicsBody& body = *controller.body_;
  // The cast is unchecked, so a controller's body must hold a single convex shape and not a
  // compound.
  const auto* shape = static_cast<const btConvexShape*>(body.Bt()->getCollisionShape());
  const btTransform start(btQuaternion::getIdentity(), ToBt(from));
  const btTransform end(btQuaternion::getIdentity(), ToBt(from + motion));
  SweepCollector collector(*body.Bt(), ToBt(motion),
                           [&](const PhysicsBody& other) { return BlocksController(body, other); });
  world_->convexSweepTest(shape, start, end, collector);
  if (!collector.hasHit()) return 1;
  normal = ToVec3(collector.Normal());
  return collector.m_closestHitFraction;
}

// Pushes the position out of the deepest overlap and tests again, as one push can lead into
// another obstacle. A distance of -0.03 with normal (1, 0, 0) adds 0.03 to x. After four passes it
// returns what it has, which in a tight corner may still overlap.
Vec3 PhysicsSystem::Depenetrate(const CharacterController& controller, Vec3 position) const {
  const PhysicsBody& body = *controller.body_;
  btCollisionObject* object = body.Bt();
  // The real body is borrowed for the tests and put back at the end, so the caller decides whether
  // to use the result.
  const btTransform saved = object->getWorldTransform();
  for (int pass = 0; pass < 4; ++pass) {
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    ContactCollector collector(*object, [&](const PhysicsBody& other) { return BlocksController(body, other); });
    world_->contactTest(object, collector);
    const ContactCollector::Contact* deepest = nullptr;
    // Overlaps of up to 0.0001 are tolerated, so a controller resting on the ground is not nudged
    // again and again.
    for (const auto& c : collector.Contacts())
      if (c.distance < -1e-4f && (!deepest || c.distance < deepest->distance)) deepest = &c;
    if (!deepest) break;
    position += ToVec3(deepest->normal) * -deepest->distance;
  }
  object->setWorldTransform(saved);
  return position;
}

void PhysicsSystem::PlaceController(CharacterController& controller, const Vec3& position) {
  PhysicsBody& body = *controller.body_;
  Transform& t = controller.Object().transform();
  // The reverse of ControllerPosition, from the shape's place back to the object's. With center
  // (0, 1, 0), scale 2 and no rotation the offset is (0, 2, 0), so a shape at (3, 2, 0) puts the
  // object at (3, 0, 0).
  const Vec3 offset = t.Rotation() * (controller.center * t.LossyScale());
  t.SetPosition(position - offset);
  // The body is moved along with the transform, so further sweeps and queries see the new place
  // without waiting for a step.
  body.Bt()->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
  body.MarkSynced();
  RefreshAabb(body);
}

REGISTER_SYSTEM(PhysicsSystem, 0);

}  // namespace eng
