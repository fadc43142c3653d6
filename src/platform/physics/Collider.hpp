#pragma once
// Colliders: box, sphere, capsule and static triangle mesh. A solid collider belongs to the
// nearest ancestor Rigidbody (itself included) or, without one, is static scenery. A trigger
// collider reports bodies entering and leaving it to the components on its object.
// The shape is made, at the object's scale, when the collider is enabled; isTrigger is read
// then too. A body takes its colliders' places within it when a collider or body joins or
// leaves; moving a collider within its body afterwards does not move its shape.
#include <memory>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/geometry/CheckedRecord.hpp"

class btCollisionShape;

namespace eng {

class PhysicsWorld;
class Rigidbody;
struct ColliderEntry;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  Vec3 center;  // local offset of the shape

  // The body this collider is part of (or reports for, if a trigger); null for scenery.
  Rigidbody* attachedRigidbody() const;

  // The shape at this world scale, centred on the origin; null when it cannot be made.
  // `scenery`: solid and static, which allows shapes that a moving body could not have.
  // Triangle shapes are shared by every collider with the same triangles at the same scale.
  virtual std::shared_ptr<btCollisionShape> MakeShape(Vec3 scale, bool scenery) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  ColliderEntry* entry_ = nullptr;
  PhysicsWorld* world_ = nullptr;
};

// As scenery a box is made of triangles: Bullet's ray test against a long box (a road, a
// ground plate) misses or drifts, and wheels find the road by rays.
class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  std::shared_ptr<btCollisionShape> MakeShape(Vec3 scale, bool scenery) const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  std::shared_ptr<btCollisionShape> MakeShape(Vec3 scale, bool scenery) const override;
};

// Along the local y axis.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;  // end to end, caps included
  std::shared_ptr<btCollisionShape> MakeShape(Vec3 scale, bool scenery) const override;
};

// Triangles, checked when read from a layout.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
  static void Reflect(RecordBuilder<TriangleMesh>& t);
  // Empty when the mesh can make a collider, else what is wrong with it.
  std::string Problem() const;
};

// Static scenery only: a body ignores mesh colliders below it. Uses `mesh` when it has
// triangles, else the drawn mesh of the MeshFilter on the same object.
class MeshCollider : public Collider {
 public:
  TriangleMesh mesh;
  std::shared_ptr<btCollisionShape> MakeShape(Vec3 scale, bool scenery) const override;
};

}  // namespace eng

ENG_CHECKED_RECORD(eng::TriangleMesh);
