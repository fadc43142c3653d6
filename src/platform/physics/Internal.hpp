#pragma once
// Bullet-side records of bodies and colliders, shared by the physics sources only.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.hpp"

namespace eng {

class Collider;
class Rigidbody;
struct ColliderEntry;

enum ObjectKind { kStandalone = 1, kBody = 2 };

struct BodyEntry {
  std::uint64_t id = 0;
  Rigidbody* rb = nullptr;
  std::unique_ptr<btCollisionShape> shape;  // compound of the children, or empty
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> children;     // in compound order
  bool inWorld = false, dirty = true;
  // Settings as last given to Bullet.
  float mass = -1, drag = -1, angularDrag = -1;
  bool kinematic = false, gravity = true;
  Vec3 com;
  int layer = -1;
  unsigned version = ~0u;
  unsigned drawnVersion = ~0u;  // the transform's version after the drawn pose was put in; ~0u: not shown
  Vec3 prevPos, currPos, preStepVelocity;
  Quat prevRot, currRot;
};

struct ColliderEntry {
  std::uint64_t id = 0;
  Collider* c = nullptr;
  std::shared_ptr<btCollisionShape> shape;  // may be shared with other colliders: never changed
  bool shapeMade = false, isNew = true, scenery = false;
  std::unique_ptr<btCollisionObject> object;  // when standalone: scenery or a trigger
  BodyEntry* owner = nullptr;                 // body it is part of, or reports for
  bool standalone = false, trigger = false;
  int layer = -1;
  unsigned version = ~0u;
};

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace eng
