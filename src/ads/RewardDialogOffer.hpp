#pragma once
// What the always-on rewarded-video dialogs (the coins offer and the special offer) share: the
// dialog and its watch button are switched on by an examination every 0.1 s of game time (so
// they stand still at time scale 0), the watch button asks for a video through the ads facade
// with the offer's receiver code, and the reward hides the dialog, runs the scene's listeners
// and the by-name message, and waits for the next examination to show the dialog again.
// `showOneTime` stops the examinations once the player has asked for a video.
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {
class Button;
}

class RewardDialogOffer : public eng::Component {
 public:
  eng::Ref<eng::GameObject> OfferWallDialog;  // optional
  eng::Ref<eng::Button> watchAdButton;        // optional; its animator plays only while usable
  eng::Ref<eng::GameObject> infoText;         // optional; holds the text of the messages
  int SequenceID = 0;                         // placement number, only logged
  bool showOneTime = false;
  eng::Ref<eng::GameObject> objectToSendMessage;  // optional
  std::string messageMethodName;
  eng::Event onComplete;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void CheckRewardedVideo();
  void ShowRewardedVideo();
  void RewardedVideoCompleted();

 protected:
  RewardDialogOffer() = default;
  // The value written into "RewardedVideo" with the request.
  virtual int ReceiverCode() const = 0;
  virtual bool PreloadsAtStart() const = 0;
  // The offer's own reward, between hiding the dialog and the listeners.
  virtual void Pay() {}
  // The message on the first text element under `infoText` (active ones first); nothing
  // without `infoText`.
  void ShowInfo(const std::string& message, eng::Color color) const;

 private:
  void SetWatchButtonUsable(bool usable) const;
  int completedSubscription_ = 0;
};
