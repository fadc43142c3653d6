/*
 * Sorts whatever enters by the tag of its root object. A player's fall is tried against three
 * outcomes in order, and the first that applies ends the handling: reset, revive offer, loss. The
 * offer depends on what Start has prepared, the wall it found and the video it requested.
 */
#include "track/LevelFailTrigger.hpp"

#include "ads/TorviAds.hpp"
#include "gameplay/Kivo_GameController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/FollowCamera.hpp"
#include "state/GameManager.hpp"
#include "track/SceneSearch.hpp"

void LevelFailTrigger::Start() {
  reviveOfferWall = track::FindInScene<ReviveOfferWall>();
  // Requested at level start, since the offer is made only if a video is already available at the
  // fall.
  if (TorviAds* ads = TorviAds::Instance()) ads->LoadRewarded(0);
}

void LevelFailTrigger::OnTriggerEnter(eng::Collider& other) {
  const eng::GameObject& root = track::EnteringRoot(other);
  if (root.CompareTag("Player")) {
    if (GameManager::Instance().currentGameMode == GameMode::FREE) {
      eng::Log::Info("Resetting player car...");
      if (Kivo_GameController* controller = track::LevelController()) controller->ResetPlayerCar();
      return;
    }
    if (Kivo_GameController::lastSpawnPoint && reviveOfferWall && reviveOfferWall->IsRewardedVideoAvailable()) {
      eng::Log::Info("Showing Offerwall");
      reviveOfferWall->ShowOfferWall();
      return;
    }
    GameManager::Instance().GameLoose(1);
    if (eng::FollowCamera* camera = track::PlayerCamera()) camera->StopFollowing();
  } else if (root.CompareTag("Enemy")) {
    // An opponent without a computer driver is left where it is.
    if (auto* driver = root.GetComponent<eng::AIDriver>()) driver->Respawn();
  }
}

ENG_COMPONENT(LevelFailTrigger) { t.field("reviveOfferWall", &LevelFailTrigger::reviveOfferWall); }
