/*
 * Looks for a video in a coroutine begun at start, opens the panel when one can be offered, and
 * switches the whole object off when the countdown ends unpaid.
 */
#include "ads/DoubleCoinsOfferwall.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"

void DoubleCoinsOfferwall::Start() {
  PreloadVideo(SequenceID);
  StartCoroutine(Examine());
}

eng::Routine DoubleCoinsOfferwall::Examine() {
  // Waiting in real time keeps the examinations going at time scale 0.
  co_await eng::WaitForSecondsRealtime(rewardedVideoStartCheckDelay);
  while (!available) {
    if (IsRewardedVideoAvailable()) {
      ShowOfferWall();
      available = true;
    }
    co_await eng::WaitForSecondsRealtime(rewardedVideoRecheckInterval);
  }
}

void DoubleCoinsOfferwall::OnLifetimeOver() {
  // The open panel left the scale at 0.0001, so it has to be restored here.
  eng::Time::SetTimeScale(1);
  gameObject().SetActive(false);
}

ENG_COMPONENT(DoubleCoinsOfferwall) {
  t.base<TimedOfferWall>();
  t.field("rewardedVideoStartCheckDelay", &DoubleCoinsOfferwall::rewardedVideoStartCheckDelay);
  t.field("rewardedVideoRecheckInterval", &DoubleCoinsOfferwall::rewardedVideoRecheckInterval);
}
