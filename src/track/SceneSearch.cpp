/*
 * Looks the scene's parts up afresh on each call and keeps no pointer between calls.
 */
#include "track/SceneSearch.hpp"

#include "gameplay/Kivo_GameController.hpp"
#include "platform/vehicle/FollowCamera.hpp"
#include "platform/vehicle/VehicleSceneManager.hpp"

namespace track {

Kivo_GameController* LevelController() {
  eng::GameObject* g = eng::GameObject::FindWithTag("GameController");
  return g ? g->GetComponent<Kivo_GameController>() : nullptr;
}

eng::FollowCamera* PlayerCamera() {
  // The manager may exist with no camera set; the scene search then still runs.
  if (eng::VehicleSceneManager* m = eng::VehicleSceneManager::Instance())
    if (eng::FollowCamera* camera = m->activePlayerCamera.get()) return camera;
  return FindInScene<eng::FollowCamera>();
}

}  // namespace track
