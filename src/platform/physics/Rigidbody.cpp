/*
 * Passes velocity, force and torque calls to the Bullet body the physics world holds for this
 * component. The link is `entry_`: while it is null, velocities go to pending fields and forces
 * are dropped. Drawn poses are blended from the two step poses kept in the entry.
 */
#include "platform/physics/Rigidbody.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Internal.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace eng {

// `world_` is followed only if it is still the current world, so a component that outlives its
// world does not call into a destroyed one.
Rigidbody::~Rigidbody() {
  if (entry_ && world_ && PhysicsWorld::Current() == world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() {
  world_ = PhysicsWorld::Current();
  if (world_) world_->Add(*this);
}

void Rigidbody::OnDisable() {
  if (world_ && entry_) world_->Remove(*this);
}

Vec3 Rigidbody::velocity() const { return entry_ ? FromBt(entry_->body->getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::SetVelocity(Vec3 v) {
  if (entry_) entry_->body->setLinearVelocity(ToBt(v));
  else pendingVelocity_ = v;
}

Vec3 Rigidbody::angularVelocity() const {
  return entry_ ? FromBt(entry_->body->getAngularVelocity()) : pendingAngular_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (entry_) entry_->body->setAngularVelocity(ToBt(w));
  else pendingAngular_ = w;
}

// Asked for by every wheel's forces several times a step while the car stands still between
// them, so it is worked out again only when the pose or the offset changed.
Vec3 Rigidbody::worldCenterOfMass() const {
  const Transform& t = transform();
  if (t.version() != comVersion_ || !(centerOfMass == comOffset_)) {
    comVersion_ = t.version();
    comOffset_ = centerOfMass;
    // The offset is turned but not scaled: at (10, 0, 0), unrotated, an offset of (0, -0.5, 0)
    // gives (10, -0.5, 0).
    comWorld_ = t.position() + t.rotation() * centerOfMass;
  }
  return comWorld_;
}

// Spin adds angular velocity crossed with the arm from the centre of mass: 2 rad/s about y and 3 m
// along x add (0, 0, -6).
Vec3 Rigidbody::GetPointVelocity(Vec3 p) const {
  return velocity() + Cross(angularVelocity(), p - worldCenterOfMass());
}

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
  if (!entry_ || isKinematic) return;
  btRigidBody& b = *entry_->body;
  // Bullet divides by mass, so the two mass-independent modes multiply by it first: 3 m/s² on 1200
  // kg becomes 3600 N. The floor keeps a zero or negative mass from cancelling or reversing them.
  float m = std::max(mass, 1e-4f);
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(ToBt(f)); break;
    case ForceMode::Acceleration: b.applyCentralForce(ToBt(f * m)); break;
    case ForceMode::Impulse: b.applyCentralImpulse(ToBt(f)); break;
    case ForceMode::VelocityChange: b.applyCentralImpulse(ToBt(f * m)); break;
  }
}

void Rigidbody::AddForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
  if (!entry_ || isKinematic) return;
  btRigidBody& b = *entry_->body;
  float m = std::max(mass, 1e-4f);
  // Bullet takes the point as a world-axis arm from the centre of mass, not as a position.
  btVector3 rel = ToBt(p - worldCenterOfMass());
  switch (mode) {
    case ForceMode::Force: b.applyForce(ToBt(f), rel); break;
    case ForceMode::Acceleration: b.applyForce(ToBt(f * m), rel); break;
    case ForceMode::Impulse: b.applyImpulse(ToBt(f), rel); break;
    case ForceMode::VelocityChange: b.applyImpulse(ToBt(f * m), rel); break;
  }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (!entry_ || isKinematic) return;
  btRigidBody& b = *entry_->body;
  // Acceleration and velocity-change modes ignore the inertia, as their names say.
  btVector3 t = ToBt(torque);
  // Bullet applies the inverse inertia to a torque; multiplying by the inertia first cancels that.
  btMatrix3x3 inertia = b.getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    case ForceMode::Acceleration: b.applyTorque(inertia * t); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b.applyTorqueImpulse(inertia * t); break;
  }
}

// With 0.005 s left over of a 0.02 s step this gives 0.25; without an engine, 1 selects the latest
// pose.
static float StepFraction() {
  return Engine::Exists() ? Clamp01(float(Engine::Get().time.fixedAccumulator / Time::fixedDeltaTime)) : 1.0f;
}

Vec3 Rigidbody::InterpolatedPosition() const {
  if (!entry_ || !interpolate) return transform().position();
  return Lerp(entry_->prevPos, entry_->currPos, StepFraction());
}

Quat Rigidbody::InterpolatedRotation() const {
  if (!entry_ || !interpolate) return transform().rotation();
  return Slerp(entry_->prevRot, entry_->currRot, StepFraction());
}

}  // namespace eng

using namespace eng;

ENG_COMPONENT(Rigidbody) {
  t.field("mass", &Rigidbody::mass);
  t.field("drag", &Rigidbody::drag);
  t.field("angularDrag", &Rigidbody::angularDrag);
  t.field("useGravity", &Rigidbody::useGravity);
  t.field("isKinematic", &Rigidbody::isKinematic);
  t.field("interpolate", &Rigidbody::interpolate);
  t.field("centerOfMass", &Rigidbody::centerOfMass);
}
