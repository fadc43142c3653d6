#include "track/SpeedIndicator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"

std::string SpeedIndicator::Format(float kmh) {
  // A car thrown by a broken physics step may report a speed that is no number at all.
  double whole = std::isfinite(kmh) ? std::trunc(double(kmh)) : 0.0;
  whole = std::clamp(whole, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
  return std::to_string(int(whole)) + "\nKmph";
}

void SpeedIndicator::Start() {
  carController = gameObject().GetComponentInParent<eng::VehicleController>();
  textComponent = GetComponent<eng::Text>();
}

void SpeedIndicator::Update() {
  if (carController && textComponent) textComponent->text = Format(carController->speed);
}

ENG_COMPONENT(SpeedIndicator) {}
