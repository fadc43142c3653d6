#pragma once
// What the timed rewarded-video panels (the double-coins offer and the revive offer) share. An
// open panel holds the world at time scale 0.0001 while its bar empties and its whole-second
// countdown runs over `lifetimeOfOfferwall` seconds of real time; when the time runs out the
// panel takes its "no reward" way out. The watch button freezes the countdown while the video
// plays; a reward closes the panel, restores time scale 1 and fires `OnRewardedVideoComplete`.
//
// A video that cannot be shown (none loaded yet), or that the player closes before it has paid,
// lets the countdown run on from where it stood (at least a second, so a reward that comes just
// after the close still lands), so the player is never left at 0.0001. The panel's close
// control ends the countdown at once (the scene's back key presses it).
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/tween/Tween.hpp"

namespace eng {
class Image;
class Selectable;
class Text;
}  // namespace eng

class TimedOfferWall : public eng::Component {
 public:
  eng::Ref<eng::Image> timerProgressBar;
  eng::Ref<eng::Text> timerCountDown;
  float lifetimeOfOfferwall = 5;  // real seconds the panel stays open
  eng::Ref<eng::GameObject> OfferWall;
  int SequenceID = 0;  // placement number, only logged
  eng::Event OnRewardedVideoComplete;
  eng::Ref<eng::Text> infoText;  // optional: says that no video could be shown
  // Optional: selected when the panel opens, so the confirm key or button presses it at once.
  eng::Ref<eng::Selectable> defaultButton;

  // A video can be offered now; asks for a preload when not.
  bool IsRewardedVideoAvailable();
  // Opens the panel when a video can be offered; false otherwise.
  bool ShowOfferWall();
  void ShowRewardedVideo();
  void RewardedVideoCompleted();
  // The panel's close control: the countdown ends now and takes the "no reward" way.
  void Decline();

  void OnDisable() override;
  // Lets the countdown run on once a video has gone without paying.
  void Update() override;

  bool isOpen() const { return state_ != State::Closed; }
  // The countdown stands still while the video plays.
  bool isWaitingForVideo() const { return state_ == State::Waiting; }

  static constexpr float kOfferTimeScale = 0.0001f;

 protected:
  TimedOfferWall() = default;
  // The value written into "RewardedVideo" with the request.
  virtual int ReceiverCode() const = 0;
  // Right after the panel has opened.
  virtual void OnOpened() {}
  // Listeners added just before `OnRewardedVideoComplete` fires.
  virtual void AddRewardListeners() {}
  // The countdown has run out: the "no reward" way out.
  virtual void OnLifetimeOver() = 0;
  static void PreloadVideo(int sequenceID);

 private:
  enum class State { Closed, Open, Waiting };
  // Runs the countdown from `elapsed` real seconds of the lifetime.
  void RunCountdown(float elapsed);
  void ShowCountdownNumber(float elapsed) const;
  void Subscribe();
  void Unsubscribe();

  State state_ = State::Closed;
  eng::Tween countdown_;
  float elapsedAtStart_ = 0;  // lifetime used when the running countdown tween began
  int completedSubscription_ = 0;
};
