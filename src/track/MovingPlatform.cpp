/*
 * Parents the root of an entering car to the platform and unparents it on exit. The reference to
 * the carried car links the two handlers and doubles as the "occupied" flag.
 */
#include "track/MovingPlatform.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/physics/Collider.hpp"

namespace {
constexpr int kCarLayer = 8;
}

void MovingPlatform::OnTriggerEnter(eng::Collider& other) {
  // While one car is carried, further colliders change nothing.
  if (other.gameObject().layer != kCarLayer || objectCatched) return;
  objectCatched = &other.transform().root();
  // Passing true keeps the car's world pose, so it doesn't jump as its parent changes.
  objectCatched->SetParent(&transform(), true);
}

void MovingPlatform::OnTriggerExit(eng::Collider& other) {
  if (other.gameObject().layer != kCarLayer) return;
  eng::Log::Info("Trigger Exit with " + other.gameObject().name + " " + std::to_string(other.gameObject().layer));
  if (eng::Transform* car = objectCatched.get()) car->SetParent(nullptr, true);
  // Emptied on release, so that the platform can carry a car again.
  objectCatched = nullptr;
}

ENG_COMPONENT(MovingPlatform) { t.field("objectCatched", &MovingPlatform::objectCatched); }
