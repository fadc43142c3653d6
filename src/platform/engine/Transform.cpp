/*
 * Stores only local poses and works out world poses on demand by walking up the parents. World
 * setters convert into the parent's space and end in a local write, followed by Touch, which
 * raises the version counters through the subtree so that caches notice the move. Parent and child
 * links are plain pointers kept in step by SetParent and Detach.
 */
#include "platform/engine/Transform.hpp"

#include <algorithm>

#include "platform/engine/GameObject.hpp"

namespace eng {

// Descendants are touched too, because their world poses depend on this one. Moving a transform
// with two leaf children adds 3 to anyVersion_, so compare the counters for change, not for the
// number of moves.
void Transform::Touch() {
  ++version_;
  ++anyVersion_;
  if (watched_) ++watchedVersion_;
  for (Transform* c : children_) c->Touch();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(Quat q) {
  // Normalised on every write, so rounding errors from repeated Rotate calls do not build up.
  localRotation_ = q.Normalized();
  Touch();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touch();
}

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  // Scale, then rotation, then offset: with scale 2, no rotation and position x = 5, local x = 1
  // becomes 7 in the parent's space.
  Vec3 p = localRotation_ * Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Undoes TransformPoint in reverse order, outermost parent first: 7 - 5 = 2, then 2 / 2 = 1. An
  // axis with zero scale gives 0 instead of dividing by zero.
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 q = localRotation_.Inverse() * (p - localPosition_);
  auto div = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  return {div(q.x, localScale_.x), div(q.y, localScale_.y), div(q.z, localScale_.z)};
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

// One touch for both: the subtree below a car is walked once a step, not twice.
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = (parent_ ? parent_->rotation().Inverse() * q : q).Normalized();
  Touch();
}

void Transform::Rotate(Vec3 e, bool worldSpace) {
  Quat r = Quat::Euler(e);
  // Multiplying on the left turns about the world's axes, on the right about the object's own.
  if (worldSpace)
    SetRotation(r * rotation());
  else
    SetLocalRotation(localRotation_ * r);
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat r = Quat::AngleAxis(degrees, axis);
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
  // TransformDirection rotates without scaling, so a local delta keeps its length in world units.
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
  Vec3 d = worldPoint - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
  if (d.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(d, up));
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // The remaining siblings keep their order, and later ones move down one index.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // The world pose is read before Detach, as it is computed through the old parent.
  Vec3 p = position();
  Quat q = rotation();
  Vec3 s = lossyScale();
  Detach();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(q);
    Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    // World scale 4 under a parent of scale 2 gives local scale 2; under a zero scale the world
    // value is kept as the local one.
    auto div = [](float v, float d) { return d != 0 ? v / d : v; };
    SetLocalScale({div(s.x, ps.x), div(s.y, ps.y), div(s.z, ps.z)});
  } else {
    // The local values are unchanged, but the world pose may differ under the new parent.
    Touch();
  }
  owner_->OnParentChanged();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[size_t(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  // Takes one name per round: "a/b" looks for a, then for b below it. An empty path returns this
  // transform. Among children of equal name only the first is followed, without backtracking.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->owner_->name == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& other) const {
  // The walk starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace eng
