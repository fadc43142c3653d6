#include "track/SceneSearch.hpp"

#include "gameplay/Kivo_GameController.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/vehicle/FollowCamera.hpp"
#include "platform/vehicle/VehicleSceneManager.hpp"

namespace track {

eng::Component* FindInScene(std::string_view typeName) {
  const eng::TypeInfo* type = eng::Registry::Find(typeName);
  if (!type) return nullptr;
  for (eng::Component* c : eng::Engine::Get().AllComponents())
    if (c && c->alive() && c->type() && c->type()->IsA(*type) && c->gameObject().activeInHierarchy()) return c;
  return nullptr;
}

Kivo_GameController* LevelController() {
  eng::GameObject* g = eng::GameObject::FindWithTag("GameController");
  return g ? g->GetComponent<Kivo_GameController>() : nullptr;
}

eng::FollowCamera* PlayerCamera() {
  if (eng::VehicleSceneManager* m = eng::VehicleSceneManager::Instance())
    if (eng::FollowCamera* camera = m->activePlayerCamera.get()) return camera;
  return FindInScene<eng::FollowCamera>();
}

}  // namespace track
