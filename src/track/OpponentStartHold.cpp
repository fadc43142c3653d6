/*
 * Waits for the player's car to go from held to released, then starts its own car and switches
 * itself off.
 */
#include "track/OpponentStartHold.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace {
eng::VehicleController* PlayerCar() {
  eng::GameObject* g = eng::GameObject::FindWithTag("Player");
  return g ? g->GetComponent<eng::VehicleController>() : nullptr;
}
}  // namespace

void OpponentStartHold::Start() {
  if (auto* car = GetComponent<eng::VehicleController>()) car->canControl = false;
}

void OpponentStartHold::Update() {
  eng::VehicleController* player = PlayerCar();
  if (!player) return;
  // A player with control counts as a start only after having been held: the pre-race screen takes
  // control only after a short delay, and the frames before that must not release the opponents.
  if (!player->canControl) {
    playerHeld_ = true;
    return;
  }
  if (!playerHeld_) return;
  if (auto* ai = GetComponent<eng::AIDriver>()) ai->Restart();
  else if (auto* car = GetComponent<eng::VehicleController>()) car->canControl = true;
  // Ends the polling, so the car is started once.
  SetEnabled(false);
}

ENG_COMPONENT(OpponentStartHold) {}
