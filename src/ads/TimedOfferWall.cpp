/*
 * Moves the panel between Closed, Open and Waiting around a countdown tween that ignores the time
 * scale. ShowOfferWall slows the world and starts the countdown, ShowRewardedVideo stops it and
 * waits, and Update starts it again if the video leaves the screen while the state is still
 * Waiting. An offer ends either in RewardedVideoCompleted or, through the tween's completion, in
 * the derived class's OnLifetimeOver. The lifetime already used passes from one tween to the next
 * in elapsedAtStart_.
 */
#include "ads/TimedOfferWall.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "ads/BrenxAdsManager.hpp"
#include "ads/Kivo_AdsManager.hpp"
#include "ads/TorviAds.hpp"
#include "menus/Helper.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Time.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"

namespace {

// Real seconds a countdown keeps after a video closed without paying, for a late reward.
constexpr float kAfterVideoGrace = 1;

// The shortest text that reads back as `v` ("5", "4.5").
std::string ShortNumber(float v) {
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  // to_chars writes no terminating null, so the string is built from the range it filled.
  return std::string(buf, end);
}

// Real time for the log, to the hundredth of a second.
std::string RealTime() {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f s real time", eng::Time::realtimeSinceStartup());
  return buf;
}

bool RewardedVideoOnScreen() {
  BrenxAdsManager* m = BrenxAdsManager::instance.get();
  return m && m->IsRewardedVideoShowing();
}

}  // namespace

void TimedOfferWall::PreloadVideo(int sequenceID) {
  if (TorviAds* ads = TorviAds::Instance()) ads->LoadRewarded(sequenceID);
}

bool TimedOfferWall::IsRewardedVideoAvailable() {
  TorviAds* ads = TorviAds::Instance();
  if (!ads) {
    eng::Log::Warning(gameObject().name + ": no legacy ad interface in the scenes; no video can be offered");
    return false;
  }
  if (ads->IsRewardedVideoAvailable(SequenceID)) return true;
  ads->LoadRewarded(SequenceID);
  return false;
}

bool TimedOfferWall::ShowOfferWall() {
  TorviAds* ads = TorviAds::Instance();
  // A refusal comes before the time scale or the state is touched, so the game runs on unchanged
  // when this returns false.
  if (!ads || !ads->IsRewardedVideoAvailable(SequenceID)) {
    if (ads) ads->LoadRewarded(SequenceID);
    return false;
  }
  eng::Time::SetTimeScale(kOfferTimeScale);
  if (OfferWall) OfferWall->SetActive(true);
  // Set before the countdown starts, because a completion that finds the state Closed is ignored.
  state_ = State::Open;
  RunCountdown(0);
  if (defaultButton) defaultButton->Select();
  eng::Log::Info(gameObject().name + ": offer open at " + RealTime() + ", for " + ShortNumber(lifetimeOfOfferwall) + " s");
  OnOpened();
  return true;
}

void TimedOfferWall::RunCountdown(float elapsed) {
  // Stops the previous tween first, so that two countdowns do not run side by side.
  countdown_.Stop();
  elapsedAtStart_ = elapsed;
  float life = std::max(lifetimeOfOfferwall, 0.0f);
  float remaining = std::max(life - elapsed, 0.0f);
  // With a lifetime of 5 and 2 s used, 3 s remain and the bar starts at 0.6. A lifetime of 0 gives
  // an empty bar instead of a division by zero.
  float fill = life > 0 ? remaining / life : 0;
  if (timerProgressBar) timerProgressBar->fillAmount = fill;
  ShowCountdownNumber(elapsed);
  // Without a bar, a plain value tween keeps the time, so the offer still runs out.
  eng::Tween t = timerProgressBar ? eng::Tween::Fill(*timerProgressBar, 0, remaining).SetFrom(fill)
                                  : eng::Tween::Value(fill, 0, remaining, nullptr);
  eng::Ref<TimedOfferWall> self(this);
  countdown_ = t.SetIgnoreTimeScale()
                   .SetOwner(*this)
                   .OnUpdate([self](float, float e) {
                     // The tween counts from its own start, so earlier use is added: 2 s used
                     // before plus 1.5 s now gives 3.5, and a lifetime of 5 shows 2.
                     if (self) self->ShowCountdownNumber(self->elapsedAtStart_ + e);
                   })
                   .OnComplete([self] {
                     // Once a reward has closed the offer, a late completion must not take the "no
                     // reward" way as well.
                     if (!self || self->state_ == State::Closed) return;
                     self->state_ = State::Closed;
                     eng::Log::Info(self->gameObject().name + ": offer's time ran out at " + RealTime());
                     self->OnLifetimeOver();
                   });
}

void TimedOfferWall::ShowCountdownNumber(float elapsed) const {
  // Whole elapsed seconds are subtracted, so a fractional lifetime keeps its fraction: 4.5 after
  // 1.7 s shows 3.5.
  if (timerCountDown) timerCountDown->text = ShortNumber(lifetimeOfOfferwall - std::trunc(elapsed));
}

void TimedOfferWall::Subscribe() {
  // Asking again after a failed or unpaid video keeps the first subscription; a second one would
  // handle a single reward twice.
  if (completedSubscription_) return;
  eng::Ref<TimedOfferWall> self(this);
  completedSubscription_ = TorviAds::onRewardedVideoAdCompletedEvent.Subscribe([self] {
    if (self) self->RewardedVideoCompleted();
  });
}

void TimedOfferWall::Unsubscribe() {
  if (!completedSubscription_) return;
  TorviAds::onRewardedVideoAdCompletedEvent.Unsubscribe(completedSubscription_);
  completedSubscription_ = 0;
}

void TimedOfferWall::ShowRewardedVideo() {
  if (state_ == State::Closed) return;
  Subscribe();
  // Adds this tween's run to the lifetime used before it: 2 s, then 1 s after a resume, makes 3.
  // It is read before the tween is stopped.
  elapsedAtStart_ += countdown_.elapsed();
  countdown_.Stop();
  state_ = State::Waiting;
  Kivo_AdsManager::ShowRewardedVideo(SequenceID, "Rewarded Video");
  eng::Prefs::SetInt("RewardedVideo", ReceiverCode());
  PreloadVideo(SequenceID);
  if (!RewardedVideoOnScreen()) {
    // Nothing to watch: the offer goes on counting down.
    state_ = State::Open;
    RunCountdown(elapsedAtStart_);
    if (infoText)
      Helper::ShowMessage(infoText.get(),
                          eng::Localization::GetText("offers/no_video_info_text",
                                                     "No video is ready yet. Please try again soon."),
                          eng::Color{1, 0, 0, 1}, 2);
  }
}

void TimedOfferWall::Update() {
  if (state_ == State::Waiting && !RewardedVideoOnScreen()) {
    // The video has gone without paying (closed early, or it failed to display).
    state_ = State::Open;
    float used = elapsedAtStart_;
    // Leaves at least the grace time: with a lifetime of 5, 4.8 s used is cut to 4, while 2 s
    // stays 2. A lifetime no longer than the grace is left out, as the cap would be zero or
    // negative.
    if (lifetimeOfOfferwall > kAfterVideoGrace) used = std::min(used, lifetimeOfOfferwall - kAfterVideoGrace);
    RunCountdown(used);
  }
}

void TimedOfferWall::Decline() {
  // A close press while the video is awaited does nothing, since there is no running countdown to
  // end.
  if (state_ != State::Open) return;
  // Stopping with true completes the tween, so declining goes through the same handler as running
  // out of time.
  countdown_.Stop(true);
}

void TimedOfferWall::RewardedVideoCompleted() {
  // The state is not checked first, so a reward that arrives after Update has resumed the
  // countdown still counts. This stop does not ask for completion, which would take the "no
  // reward" way.
  countdown_.Stop();
  state_ = State::Closed;
  eng::Time::SetTimeScale(1);
  // Has to precede the Invoke, or listeners added by the derived offer would miss this reward.
  AddRewardListeners();
  OnRewardedVideoComplete.Invoke();
  if (OfferWall) OfferWall->SetActive(false);
  Unsubscribe();
  PreloadVideo(SequenceID);
}

// Offers that run out of time switch their object off, and the subscription is dropped with it;
// the next request subscribes anew.
void TimedOfferWall::OnDisable() { Unsubscribe(); }

ENG_COMPONENT(TimedOfferWall) {
  t.field("timerProgressBar", &TimedOfferWall::timerProgressBar);
  t.field("timerCountDown", &TimedOfferWall::timerCountDown);
  t.field("lifetimeOfOfferwall", &TimedOfferWall::lifetimeOfOfferwall);
  t.field("OfferWall", &TimedOfferWall::OfferWall);
  t.field("SequenceID", &TimedOfferWall::SequenceID);
  t.field("OnRewardedVideoComplete", &TimedOfferWall::OnRewardedVideoComplete);
  t.field("infoText", &TimedOfferWall::infoText);
  t.field("defaultButton", &TimedOfferWall::defaultButton);
  t.op("ShowRewardedVideo", &TimedOfferWall::ShowRewardedVideo);
  t.op("RewardedVideoCompleted", &TimedOfferWall::RewardedVideoCompleted);
  t.op("Decline", &TimedOfferWall::Decline);
}
