#include "track/SpeedIndicator.hpp"

#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"

std::string SpeedIndicator::Format(float kmh) {
  return std::to_string(static_cast<long long>(std::trunc(kmh))) + "\nKmph";
}

void SpeedIndicator::Start() {
  carController = gameObject().GetComponentInParent<eng::VehicleController>();
  textComponent = GetComponent<eng::Text>();
}

void SpeedIndicator::Update() {
  if (carController && textComponent) textComponent->text = Format(carController->speed);
}

ENG_COMPONENT(SpeedIndicator) {}
