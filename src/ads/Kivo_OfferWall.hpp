#pragma once
// The generic offer: a panel (hidden at start, opened by the scene) whose watched video switches
// the facade's banners off until the process ends. Its receiver code 1 has no receiver in the
// mediation manager's routing: its completion comes from a call wired in the scene.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

class Kivo_OfferWall final : public eng::Component {
 public:
  eng::Ref<eng::GameObject> OfferWall;
  int SequenceID = 0;  // placement number, only logged

  void Start() override;
  void ShowRewardedVideo();
  void RewardedVideoCompleted();
};
