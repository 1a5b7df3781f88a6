#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace eng {

class CharacterController;
class Collider;
class CollisionRules;
class Engine;
class PhysicsBody;
class Rigidbody;
class SceneObject;

/// The physics of one engine, on Bullet. Each fixed step it moves the Bullet objects of colliders,
/// triggers and kinematic bodies to their transforms, steps the world once, writes the poses of
/// dynamic bodies back to their transforms, and then reports:
///  - trigger enter and exit, from the set of overlapping pairs after the step, tested exactly on
///    the poses of that step, so an enter comes in the very step where the two first overlap;
///    every overlap with a trigger counts, whether or not a rigid body is involved;
///  - collision begin, for pairs where at least one side is a dynamic rigid body, from the contact
///    points the step worked with, once per pair until the two have come apart.
/// Both sides hear of it: every enabled component of each object receives the other collider.
/// A collider that is disabled, whose object is deactivated or destroyed, leaves the world without
/// any exit being sent (on either side); enabled again inside a trigger it enters anew.
/// Queries (rays, overlaps) see the world as of the last fixed step, or of the last SyncTransforms().
class PhysicsSystem : public EngineSystem {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);  // every layer but "Ignore Raycast"
  static constexpr float kMaxRayDistance = 10000;                // longer rays are cut here (an "endless" ray)

  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  /// The physics of the current engine.
  static PhysicsSystem& Get();
  /// The physics of `engine`.
  static PhysicsSystem& Of(Engine& engine);

  /// Follows transforms, steps the world once, writes dynamic bodies back and sends the reports.
  void OnFixedStep(double dt) override;
  /// Takes the object's colliders and bodies out of the world.
  void OnObjectDestroyed(SceneObject& object) override;

  /// The nearest collider along the ray within `maxDistance`, on a layer in `layerMask`; triggers
  /// only when `hitTriggers`. Returns false (and leaves `hit` alone) when nothing is hit.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
               uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;
  /// Every collider along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;
  /// Every collider that overlaps the ball, each once (for explosions).
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                       bool hitTriggers = false) const;

  /// Stops (or, with false, restarts) all contact and trigger reports between two colliders. On a
  /// rigid body with several colliders the whole body is affected.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  /// Whether IgnoreCollision holds for the pair.
  bool IsIgnoringCollision(const Collider& a, const Collider& b) const;
  /// Stops (or restarts) collisions and trigger reports between two layers; rays are not affected.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  /// Whether collisions between two layers are off.
  bool IsIgnoringLayerCollision(int layerA, int layerB) const;

  /// The world's gravity in m/s².
  Vec3 Gravity() const { return gravity_; }
  /// Sets the world's gravity in m/s² (default 0, -9.81, 0).
  void SetGravity(const Vec3& gravity);
  /// Moves every collider to its transform now, so queries see what code moved since the last step.
  void SyncTransforms();

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;

  using PairKey = std::pair<uint64_t, uint64_t>;

  // What physics knows of one scene object.
  struct Entry {
    SceneObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<Collider*> colliders;  // enabled ones, in the order they were enabled
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
  };
  // A trigger overlap; `a` has the lower id.
  struct Overlap {
    Collider* a;
    Collider* b;
  };
  // A contact of a pair with a dynamic body; seen from `a`, which has the lower id.
  struct Contact {
    Collider* a;
    Collider* b;
    bool touching = false;
    float deepest = 0;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};  // from b towards a
  };

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Forget(Collider& collider);
  void Register(Rigidbody& rigidbody);
  void Unregister(Rigidbody& rigidbody);

  void Rebuild(Entry& entry);
  void AddBody(PhysicsBody& body);
  void RemoveBody(PhysicsBody& body);
  void RefreshAabb(PhysicsBody& body);
  void DropPairsOf(uint64_t collider);
  uint64_t IdOf(Collider& collider);

  void FollowTransforms(bool beforeStep);
  void WriteBackDynamics();
  std::map<PairKey, Overlap> FindOverlaps() const;
  std::map<PairKey, Contact> FindContacts() const;
  void Report(std::map<PairKey, Overlap> overlaps, const std::map<PairKey, Contact>& contacts);
  Vec3 VelocityBeforeStep(const Collider& collider) const;

  // Used by CharacterController::Move.
  Vec3 ControllerPosition(const CharacterController& controller) const;
  float SweepController(const CharacterController& controller, const Vec3& from, const Vec3& motion,
                        Vec3& normal) const;
  Vec3 Depenetrate(const CharacterController& controller, Vec3 position) const;
  void PlaceController(CharacterController& controller, const Vec3& position);
  bool BlocksController(const PhysicsBody& controller, const PhysicsBody& other) const;

  Engine& engine_;
  std::unique_ptr<CollisionRules> rules_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::map<uint64_t, Entry> entries_;  // by object id, so every pass runs in creation order
  std::map<PairKey, Overlap> overlaps_;
  std::map<PairKey, Contact> contacts_;
  uint64_t lastColliderId_ = 0;
  Vec3 gravity_{0, -9.81f, 0};
};

}  // namespace eng
