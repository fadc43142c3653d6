/*
 * Requests a video through the facade and, on completion, sets the flag that stops
 * Kivo_AdsManager::ShowBanner and closes the panel.
 */
#include "ads/Kivo_OfferWall.hpp"

#include "ads/Kivo_AdsManager.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Registry.hpp"
#include "state/GameManager.hpp"

void Kivo_OfferWall::Start() {
  if (OfferWall) OfferWall->SetActive(false);
}

void Kivo_OfferWall::ShowRewardedVideo() {
  Kivo_AdsManager::ShowRewardedVideo(SequenceID, "Rewarded Video");
  // Replaces the code an earlier offer may have left, so this video's reward is not routed to that
  // offer's receiver.
  eng::Prefs::SetInt("RewardedVideo", 1);
}

void Kivo_OfferWall::RewardedVideoCompleted() {
  GameManager::Instance().SessionAd = true;
  if (OfferWall) OfferWall->SetActive(false);
}

ENG_COMPONENT(Kivo_OfferWall) {
  t.field("OfferWall", &Kivo_OfferWall::OfferWall);
  t.field("SequenceID", &Kivo_OfferWall::SequenceID);
  t.op("ShowRewardedVideo", &Kivo_OfferWall::ShowRewardedVideo);
  t.op("RewardedVideoCompleted", &Kivo_OfferWall::RewardedVideoCompleted);
}
