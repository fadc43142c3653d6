#pragma once
// How track components find the scene's other parts: the first live component of a type on an
// active object, the level controller and the follow camera.
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"

class Kivo_GameController;
namespace eng {
class FollowCamera;
}

namespace track {

// In creation order; null when there is none.
template <class T>
T* FindInScene() {
  for (eng::Component* c : eng::Engine::Get().AllComponents())
    if (auto* t = dynamic_cast<T*>(c); t && t->alive() && t->gameObject().activeInHierarchy()) return t;
  return nullptr;
}

// The controller on the object tagged "GameController"; null outside the gameplay scene.
Kivo_GameController* LevelController();

// The player's follow camera: the vehicle scene manager's, else the first in the scene.
eng::FollowCamera* PlayerCamera();

// The root of the object hierarchy of the collider that entered a trigger.
inline const eng::GameObject& EnteringRoot(const eng::Component& collider) {
  return collider.transform().root().gameObject();
}

}  // namespace track
