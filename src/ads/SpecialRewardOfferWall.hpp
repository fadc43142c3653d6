#pragma once
// The special offer: an always-on dialog whose reward is whatever its listeners and its by-name
// message do (the special car's unlock). It asks for no preload when it starts. Receiver code 5.
#include "ads/RewardDialogOffer.hpp"

class SpecialRewardOfferWall final : public RewardDialogOffer {
 protected:
  int ReceiverCode() const override { return 5; }
  bool PreloadsAtStart() const override { return false; }
};
