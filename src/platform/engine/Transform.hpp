#pragma once
// Position, rotation and scale of a GameObject, relative to its parent.
#include <string_view>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/engine/Object.hpp"

namespace eng {

class GameObject;

class Transform final : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  // Scale relative to the world, ignoring skew from rotated, non-uniformly scaled parents.
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  // Rotates by Euler angles about the object's own axes (or the world's).
  void Rotate(Vec3 eulerDegrees, bool worldSpace = false);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void Translate(Vec3 delta, bool worldSpace = false);
  void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  // The descendant at a "/"-separated path of child names; null when there is none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

  // Counts every pose change of this transform or an ancestor; physics uses it to notice moves.
  unsigned version() const { return version_; }
  // Counts the pose changes of every transform: a cache of many poses holds while it stands.
  static unsigned anyVersion() { return anyVersion_; }
  // A cache of a few poses that rarely move (scenery colliders, waypoints) watches their
  // transforms: watchedVersion() counts the pose changes and destructions of watched ones only.
  void Watch() { watched_ = true; }
  static unsigned watchedVersion() { return watchedVersion_; }

 private:
  friend class GameObject;
  friend class Engine;
  void Detach();
  void Touch();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  unsigned version_ = 0;
  bool watched_ = false;
  static inline unsigned anyVersion_ = 0;
  static inline unsigned watchedVersion_ = 0;
};

}  // namespace eng
