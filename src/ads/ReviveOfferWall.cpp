#include "ads/ReviveOfferWall.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "state/GameManager.hpp"

void ReviveOfferWall::Start() { PreloadVideo(SequenceID); }

void ReviveOfferWall::OnLifetimeOver() {
  eng::Time::SetTimeScale(1);
  gameObject().SetActive(false);
  GameManager::Instance().GameLoose(1);
}

ENG_COMPONENT(ReviveOfferWall) { t.base<TimedOfferWall>(); }
