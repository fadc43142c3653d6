#pragma once
// The physics facade: gravity, the layer collision matrix and ray casts against the current
// engine's world. Bodies and colliders are components (Rigidbody.hpp, Collider.hpp).
#include <span>
#include <vector>

#include "platform/engine/Math.hpp"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // points from the other collider towards this one
  float separation = 0;
};

// What a collision callback receives, told from the receiver's side: the other collider, its
// body and object, the velocity of the receiver relative to the other just before the impact.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Vec3 relativeVelocity;
  std::vector<ContactPoint> contacts;
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
};

class Physics {
 public:
  static constexpr unsigned kAllLayers = ~0u;

  static Vec3 gravity();
  static void SetGravity(Vec3 g);

  // Bodies and colliders on layers a and b pass through each other and ignore each other's
  // triggers while set. Applies to the current engine's world.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  // The nearest solid collider along the ray (triggers are skipped), on a layer of `layerMask`,
  // not belonging to `ignore`.
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                      unsigned layerMask = kAllLayers, const Rigidbody* ignore = nullptr);
  // The first solid collider a sphere of `radius` touches when moved along the ray, with the
  // same filters; `hit.distance` is how far the sphere's centre got. `sceneryOnly` skips the
  // bodies that physics moves (cars, loose props): only static and kinematic colliders count.
  static bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                         unsigned layerMask = kAllLayers, const Rigidbody* ignore = nullptr, bool sceneryOnly = false);

  // While one lives, rays that start and end within its box (the wheels of one car in one
  // step) are tried only against the colliders found in the box, found once, instead of each
  // walking the whole world; the hits are the same. Other rays and casts go on as before.
  // Rays see the world as it stood when the area began: nothing may be moved, enabled or
  // changed while it lives (adding forces is fine).
  class RayArea {
   public:
    RayArea(Vec3 min, Vec3 max);
    // The box of the rays that go from each start along `direction` for its reach, a little
    // larger for the rounding of their ends.
    RayArea(std::span<const Vec3> starts, std::span<const float> reaches, Vec3 direction);
    ~RayArea();
    RayArea(const RayArea&) = delete;
    RayArea& operator=(const RayArea&) = delete;
  };
};

}  // namespace eng
