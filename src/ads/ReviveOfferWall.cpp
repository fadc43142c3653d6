/*
 * Connects the timed panel's hooks to the level: a reward repositions the car, and a countdown
 * that runs out reports the loss. The level controller is looked up once, at start, unless the
 * scene has set it.
 */
#include "ads/ReviveOfferWall.hpp"

#include "gameplay/Kivo_GameController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Time.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "state/GameManager.hpp"

void ReviveOfferWall::Start() {
  if (!gameController)
    if (eng::GameObject* g = eng::GameObject::FindWithTag("GameController"))
      gameController = g->GetComponent<Kivo_GameController>();
  PreloadVideo(SequenceID);
}

void ReviveOfferWall::OnOpened() {
  if (eng::AIDriver::botRequested) StartCoroutine(BotWatches());
}

eng::Routine ReviveOfferWall::BotWatches() {
  // Real time is needed here: at the offer's scale of 0.0001, one second of game time would last
  // 10,000 real seconds.
  co_await eng::WaitForSecondsRealtime(1);
  // During the wait the offer may have closed or the video may already have been requested, so
  // both are checked.
  if (isOpen() && !isWaitingForVideo()) ShowRewardedVideo();
}

void ReviveOfferWall::AddRewardListeners() {
  if (!gameController) {
    eng::Log::Warning("ReviveOfferWall: no level controller; the car is not put back");
    return;
  }
  // Added at every revive, as the scene's own listeners stay: putting the car back twice in a
  // row does what once does.
  OnRewardedVideoComplete.AddListener([controller = gameController] {
    if (controller) controller->RepositionPlayer();
  });
}

void ReviveOfferWall::OnLifetimeOver() {
  eng::Time::SetTimeScale(1);
  gameObject().SetActive(false);
  GameManager::Instance().GameLoose(1);
}

ENG_COMPONENT(ReviveOfferWall) {
  t.base<TimedOfferWall>();
  t.field("gameController", &ReviveOfferWall::gameController);
}
