/*
 * Links the player's car to the follow camera whichever of them becomes known first: Start aims
 * the camera at a car already held, and RegisterPlayerVehicle aims it at one that arrives later.
 */
#include "platform/vehicle/VehicleSceneManager.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/vehicle/FollowCamera.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace eng {
namespace {
Ref<VehicleSceneManager> g_instance;
}

VehicleSceneManager* VehicleSceneManager::Instance() { return g_instance.get(); }

void VehicleSceneManager::Awake() {
  // An instance already held is kept, so a later manager does not replace it.
  if (!g_instance) g_instance = this;
}

void VehicleSceneManager::Start() {
  if (!activePlayerCamera)
    for (Component* c : Engine::Get().AllComponents())
      if (auto* cam = dynamic_cast<FollowCamera*>(c); cam && cam->isActiveAndEnabled()) {
        activePlayerCamera = cam;
        break;
      }
  if (activePlayerCamera && activePlayerVehicle) activePlayerCamera->SetTarget(activePlayerVehicle.get());
}

void VehicleSceneManager::RegisterPlayerVehicle(VehicleController* vehicle) {
  activePlayerVehicle = vehicle;
  // A null vehicle empties the field but leaves the camera's target as it was.
  if (activePlayerCamera && vehicle) activePlayerCamera->SetTarget(vehicle);
}

}  // namespace eng

using namespace eng;

ENG_COMPONENT(VehicleSceneManager) {
  t.field("activePlayerVehicle", &VehicleSceneManager::activePlayerVehicle);
  t.field("activePlayerCamera", &VehicleSceneManager::activePlayerCamera);
}
