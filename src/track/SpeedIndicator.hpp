#pragma once
// Shows the car's speed as text: whole km/h, a line break, "Kmph".
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/VehicleController.hpp"

class SpeedIndicator : public eng::Component {
 public:
  eng::Ref<eng::VehicleController> carController;
  eng::Ref<eng::Text> textComponent;

  static std::string Format(float kmh);
  void Start() override;
  void Update() override;
};
