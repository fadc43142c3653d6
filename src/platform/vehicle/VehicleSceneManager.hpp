#pragma once
// Holds the scene's player vehicle and its follow camera. The first manager created is the
// one; a car tagged "Player" registers itself when it starts if no player vehicle is held.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

namespace eng {

class VehicleController;
class FollowCamera;

class VehicleSceneManager : public Component {
 public:
  Ref<VehicleController> activePlayerVehicle;
  Ref<FollowCamera> activePlayerCamera;  // found in the scene when empty

  static VehicleSceneManager* Instance();
  void RegisterPlayerVehicle(VehicleController* vehicle);

  void Awake() override;
  void Start() override;
};

}  // namespace eng
