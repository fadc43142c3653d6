#pragma once
// The engine subsystem that runs Bullet: one fixed 0.02 s step per engine physics step.
// Before a step it takes in moved transforms, new or changed bodies and colliders; after it,
// it writes dynamic bodies' poses back to their transforms and delivers trigger and collision
// enter/exit to the components. Everything happens in registration order, so the same inputs
// give the same trajectories.
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/physics/Physics.hpp"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace eng {

class Collider;
class Rigidbody;
struct BulletParts;
struct BodyEntry;
struct ColliderEntry;

class PhysicsWorld final : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world of the running engine, or null.
  static PhysicsWorld* Current();

  void FrameBegin() override;
  void FixedStep(float dt) override;
  // With a screen, interpolating bodies are shown at their drawn pose between frames; the next
  // frame starts from their physics pose again, so game code only ever sees that one.
  void AfterLateUpdate() override;

  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 g);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersCollide(int a, int b) const;
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, unsigned layerMask,
               const Rigidbody* ignore);
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit, unsigned layerMask,
                  const Rigidbody* ignore, bool sceneryOnly);

  // See Physics::RayArea.
  void BeginRayArea(Vec3 min, Vec3 max);
  void EndRayArea();

  // Brings Bullet up to date with the components and transforms; cheap when nothing changed.
  void Sync();

  // Registration, from the components' OnEnable / OnDisable.
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  void Add(Collider& c);
  void Remove(Collider& c);

  btDiscreteDynamicsWorld& bullet();

 private:
  void Rebuild();
  void RebuildBody(BodyEntry& b);
  void PlaceStandalone(ColliderEntry& c);
  void SyncBody(BodyEntry& b);
  void TakePose(BodyEntry& b);
  void SyncForQuery();
  void WriteBack();
  void DeliverEvents();
  Collider* ChildCollider(const btCollisionObject* obj, int childIndex) const;

  std::unique_ptr<BulletParts> bt_;
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  std::vector<std::unique_ptr<ColliderEntry>> colliders_;
  bool structureDirty_ = false;
  // Counts changes to Bullet's broadphase: a ray area's gathered colliders hold while it stands.
  unsigned changes_ = 0;
  unsigned placedAt_ = ~0u;  // Transform::watchedVersion() when the standalone colliders were last placed
  std::uint64_t nextId_ = 1;
  Vec3 gravity_{0, -9.81f, 0};
  std::bitset<32 * 32> ignore_;
  // Touching pairs by entry ids: trigger and other collider; or two collision objects.
  std::set<std::pair<std::uint64_t, std::uint64_t>> triggerPairs_, contactPairs_;
};

}  // namespace eng
