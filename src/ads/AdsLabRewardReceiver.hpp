#pragma once
// The "AdsLab" scene's stand-in for an offer: it receives the rewards the mediation manager
// routes to its code and counts them.
#include "platform/engine/Component.hpp"

class AdsLabRewardReceiver : public eng::Component {
 public:
  int rewards = 0;
  void RewardedVideoCompleted();
};
