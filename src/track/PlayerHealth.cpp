/*
 * Turns collision notifications into damage and damage into a revive offer or a lost level.
 * FixedUpdate records the car's speed ahead of each physics step, OnPlayerCollision compares it
 * with the speed left after the hit, and ApplyDamage keeps the health, the bar and the dead flag
 * in step. ApplyDamage is also registered as an operation, so damage can come from outside the
 * crash path and passes the same checks.
 */
#include "track/PlayerHealth.hpp"

#include <algorithm>

#include "ads/TorviAds.hpp"
#include "gameplay/Kivo_GameController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/FollowCamera.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/VehicleSceneManager.hpp"
#include "state/GameManager.hpp"
#include "track/SceneSearch.hpp"

eng::Ref<PlayerHealth> PlayerHealth::Instance;

void PlayerHealth::Awake() {
  // A later instance does not replace one that still exists.
  if (!Instance) Instance = this;
}

void PlayerHealth::Start() {
  // The level starts at full health, whatever currentHealh was set to in the layout.
  currentHealh = maxHealth;
  if (healthBarFg) healthBarFg->SetFillAmount(1);
  reviveOfferWall = track::FindInScene<ReviveOfferWall>();
  if (TorviAds* ads = TorviAds::Instance()) ads->LoadRewarded(0);
}

void PlayerHealth::OnEnable() {
  // The callback holds this object's pointer, so it has to be removed in OnDisable; the number
  // kept in listener_ is what identifies it there.
  listener_ = eng::VehicleController::AddPlayerCollisionListener(
      [this](eng::VehicleController& car, const eng::Collision& c) { OnPlayerCollision(car, c); });
}

void PlayerHealth::OnDisable() {
  eng::VehicleController::RemovePlayerCollisionListener(listener_);
  listener_ = 0;
}

void PlayerHealth::FixedUpdate() {
  eng::VehicleSceneManager* manager = eng::VehicleSceneManager::Instance();
  // The car is stored with its speed, so that after a change of vehicle the old car's speed is not
  // counted for the new one.
  carBeforeStep_ = manager ? manager->activePlayerVehicle : eng::Ref<eng::VehicleController>();
  const eng::Rigidbody* body = carBeforeStep_ ? carBeforeStep_->rigidbody() : nullptr;
  speedBeforeStep_ = body ? body->velocity().Length() : 0;
}

void PlayerHealth::OnPlayerCollision(eng::VehicleController& car, const eng::Collision&) {
  // The car's own speed decides, not the impact's: the notification already needs a hard hit.
  // A hit is reported once the step has resolved it, when a car that ran head-on into a wall
  // has already stopped, so the speed it went in with counts too.
  const eng::Rigidbody* body = car.rigidbody();
  float speed = body ? body->velocity().Length() : 0;
  // A car that went into a wall at 25 m/s and now stands at 0 counts as 25, which is over the
  // limit of 20 and costs 10 health.
  if (carBeforeStep_.get() == &car) speed = std::max(speed, speedBeforeStep_);
  if (speed >= crashSpeed) ApplyDamage(crashDamage);
}

void PlayerHealth::ApplyDamage(float damageAmount) {
  const std::string& status = GameManager::Instance().GameStatus;
  // Hits after death or after the level has ended change nothing.
  if (isDead || status == "Loose" || status == "Complete") return;
  currentHealh -= damageAmount;
  // The bar is held at 0 when damage exceeds what is left; currentHealh itself may go below zero.
  if (healthBarFg) healthBarFg->SetFillAmount(std::max(0.0f, currentHealh / maxHealth));
  if (currentHealh > 0) return;
  // Set before the offer, so that further hits cannot open it again or lose the level a second
  // time.
  isDead = true;
  if (Kivo_GameController::lastSpawnPoint && reviveOfferWall && reviveOfferWall->IsRewardedVideoAvailable()) {
    eng::Log::Info("Showing Offerwall");
    reviveOfferWall->ShowOfferWall();
    return;
  }
  GameManager::Instance().GameLoose(2);
  if (eng::FollowCamera* camera = track::PlayerCamera()) camera->StopFollowing();
}

ENG_COMPONENT(PlayerHealth) {
  t.field("maxHealth", &PlayerHealth::maxHealth);
  t.field("currentHealh", &PlayerHealth::currentHealh);
  t.field("isDead", &PlayerHealth::isDead);
  t.field("healthBarFg", &PlayerHealth::healthBarFg);
  t.field("reviveOfferWall", &PlayerHealth::reviveOfferWall);
  t.op("ApplyDamage", &PlayerHealth::ApplyDamage);
}
