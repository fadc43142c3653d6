#pragma once
// A physics body. Every collider on its object and below it (down to the next body) is part of
// it; a car is one body. The world writes a dynamic body's pose into its transform after each
// step; game code may move any body by its transform (a reset, a carrying platform).
#include <memory>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace eng {

class PhysicsWorld;
struct BodyEntry;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  // Settings, read again before each step.
  float mass = 1;
  float drag = 0;           // linear damping per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;  // moved only by its transform; pushes dynamic bodies
  bool interpolate = true;   // drawn pose interpolated between steps
  Vec3 centerOfMass;         // local offset of the centre of mass

  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  // Radians per second, world axes.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);
  Vec3 GetPointVelocity(Vec3 worldPoint) const;
  Vec3 worldCenterOfMass() const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  // The pose to draw: between the last two steps, by the time left over in the engine's step clock.
  Vec3 InterpolatedPosition() const;
  Quat InterpolatedRotation() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  BodyEntry* entry_ = nullptr;
  PhysicsWorld* world_ = nullptr;
  Vec3 pendingVelocity_, pendingAngular_;
  // worldCenterOfMass() as last worked out, for this transform version and offset.
  mutable unsigned comVersion_ = ~0u;
  mutable Vec3 comOffset_, comWorld_;
};

}  // namespace eng
