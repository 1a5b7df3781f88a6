/*
 * Computes world-space poses from parent-relative ones and maintains the parent and child links of
 * the scene tree. Nothing is cached: a world read climbs the parent_ chain, so a change to an
 * ancestor shows at the next read, at a cost that grows with depth. The world setters go the other
 * way and convert through the parent into the local fields. A link is stored at both ends, in
 * parent_ and in the parent's children_, and the two must change together.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/SceneObject.h"

namespace eng {

// Takes one name per pass: "a/b" looks for "a" here, then for "b" under that child. The first
// child with a matching name is the only one followed, so a second "a" that holds the "b" is not
// tried. An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->children_)
      if (child->owner_.Name() == part) {
        next = child;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at == this ? nullptr : at);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world pose has to be read before the links change, because Position() and Rotation() go
  // through parent_.
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  const bool wasActive = owner_.ActiveInHierarchy();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Only position and rotation are restored; localScale is untouched, so the world size can change
  // under a scaled parent.
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  owner_.HierarchyChanged(wasActive);
}

size_t Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

Mat4 Transform::WorldMatrix() const {
  // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
  // (5, 0, 0), local point (1, 0, 0) lands at 7 on x, not 12.
  Mat4 local = glm::translate(Mat4(1), localPosition) * glm::mat4_cast(localRotation) *
               glm::scale(Mat4(1), localScale);
  return parent_ ? parent_->WorldMatrix() * local : local;
}

Vec3 Transform::Position() const {
  return parent_ ? Vec3(parent_->WorldMatrix() * glm::vec4(localPosition, 1)) : localPosition;
}

void Transform::SetPosition(const Vec3& world) {
  localPosition = parent_ ? Vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(world, 1)) : world;
}

Quat Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation : localRotation; }

void Transform::SetRotation(const Quat& world) {
  localRotation = parent_ ? glm::inverse(parent_->Rotation()) * world : world;
}

Vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale : localScale; }

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  const Vec3 dir = target - Position();
  // A target at the transform's own position gives no direction to normalize, so the rotation
  // stays.
  if (glm::length(dir) < 1e-6f) return;
  // The left-handed form turns +Z onto the direction, which is the axis Forward() uses.
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

// Multiplying on the right turns around the transform's own axes; on the left it would turn around
// the parent's.
void Transform::Rotate(const Vec3& eulerDegrees) { localRotation = localRotation * EulerDegrees(eulerDegrees); }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(WorldMatrix() * glm::vec4(local, 1)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1));
}

}  // namespace eng
