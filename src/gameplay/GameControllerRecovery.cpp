// The level controller's car recovery and boost: the reset to the last checkpoint or the level
// start, the boost buttons, and the boost unlock by a rewarded video on the first gameplay.
#include "ads/BrenxAdsManager.hpp"
#include "gameplay/Kivo_GameController.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/FollowCamera.hpp"
#include "platform/vehicle/VehicleSceneManager.hpp"
#include "state/GameManager.hpp"
#include "track/VehicleNitro.hpp"

void Kivo_GameController::PlaceCar(eng::Transform& at) {
  if (!player) return;
  auto* rb = player->GetComponent<eng::Rigidbody>();
  // A reset must work from any state, upside down and in the air included: the car is set
  // upright on the pose at rest, and the camera is told so that it does not lose it.
  if (rb) {
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
  }
  player->transform().SetPositionAndRotation(at.position(), at.rotation());
  // The bot drives on from here: heading on for a waypoint far beyond, it would cut across
  // the infield, fall, be put back here and do the same again for good.
  if (auto* bot = player->GetComponent<eng::AIDriver>()) bot->CarPlaced();
  if (eng::VehicleSceneManager* m = eng::VehicleSceneManager::Instance())
    if (eng::FollowCamera* camera = m->activePlayerCamera.get()) camera->StartFollowing();
}

void Kivo_GameController::RepositionPlayer() {
  eng::Log::Info("in RepositionPlayer => CP = " + std::to_string(GameManager::Instance().CurrentPlayer));
  if (!lastSpawnPoint) {
    // Nothing to go back to yet: the level's start is the only safe place.
    eng::Log::Warning("RepositionPlayer without a checkpoint passed: the car goes back to the level's start");
    if (Level_Data* level = LevelEntry(ActiveLevels()); level && level->playerSpawnPoint) PlaceCar(*level->playerSpawnPoint);
    return;
  }
  PlaceCar(*lastSpawnPoint);
}

void Kivo_GameController::ResetPlayerCar() {
  if (lastSpawnPoint) {
    RepositionPlayer();
    return;
  }
  GameManager& gm = GameManager::Instance();
  switch (gm.currentGameMode) {
    case GameMode::CAREER:
    case GameMode::FREE:
      if (Level_Data* level = LevelEntry(Levels); level && level->playerSpawnPoint) PlaceCar(*level->playerSpawnPoint);
      break;
    case GameMode::MULTIPLAYER:
      if (Level_Data* race = LevelEntry(multiplayerLevels); race && race->playerSpawnPoint) PlaceCar(*race->playerSpawnPoint);
      break;
    case GameMode::TIME_TRIAL:
      if (player)
        if (auto* rb = player->GetComponent<eng::Rigidbody>()) rb->SetVelocity({});
      break;
  }
  if (gm.currentGameMode == GameMode::FREE) ShowAds();
}

void Kivo_GameController::BoostCar(bool on) {
  if (auto* nitro = player ? player->GetComponent<VehicleNitro>() : nullptr) nitro->NOS = on;
}

void Kivo_GameController::BoostCarToggle() {
  if (auto* nitro = player ? player->GetComponent<VehicleNitro>() : nullptr; nitro && !nitro->NOS) nitro->NOS = true;
}

void Kivo_GameController::WVUnlockBoost() {
  boost = true;
  eng::Prefs::SetInt("RewardedVideo", 1);
  if (BrenxAdsManager::instance) BrenxAdsManager::instance->showRewardedVideoAd();
}

void Kivo_GameController::RewardedVideoAdRewardedEvent(const std::string&, const eng::AdReward&, const eng::AdInfo&) {
  if (!boost) return;
  eng::Log::Info("Rewarded Video Completed");
  Show(BoostLockBtn, false);
  Show(BoostBtn, true);
  Show(PauseBtn, true);
  Show(ResetBtn, true);
  if (ControlsCanvas)
    if (auto* group = ControlsCanvas->GetComponent<eng::CanvasGroup>()) group->alpha = 1;
  Show(StartButton, false);
  if (BrenxAdsManager::instance) BrenxAdsManager::instance->gamePlayReward = false;
  boost = false;
}
