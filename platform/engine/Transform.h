#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

class SceneObject;

/// Position, rotation and scale of a scene object relative to its parent, and its ordered children.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  Vec3 localPosition{0, 0, 0};
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1, 1, 1};

  SceneObject& Object() const { return owner_; }
  /// The parent object's transform, or null at the root.
  Transform* Parent() const { return parent_; }
  const std::vector<Transform*>& Children() const { return children_; }
  /// The child at `index`, or null when out of range.
  Transform* Child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  /// The first direct child called `name`, or a descendant by "a/b/c" path; null if absent.
  Transform* Find(std::string_view path) const;
  /// Re-parents; when `keepWorld`, the world position and rotation stay as they were.
  void SetParent(Transform* parent, bool keepWorld = true);
  /// Index among the parent's children.
  size_t SiblingIndex() const;

  /// Local-to-world matrix.
  Mat4 WorldMatrix() const;
  Vec3 Position() const;
  void SetPosition(const Vec3& world);
  Quat Rotation() const;
  void SetRotation(const Quat& world);
  Vec3 LossyScale() const;
  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  /// Turns the transform so that its forward axis points at `target`.
  void LookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));
  /// Rotates by Euler degrees around its own axes.
  void Rotate(const Vec3& eulerDegrees);
  /// Moves by `delta` in world space.
  void Translate(const Vec3& delta) { SetPosition(Position() + delta); }
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;

 private:
  friend class SceneObject;
  friend class Engine;
  void DetachFromParent();

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace eng
