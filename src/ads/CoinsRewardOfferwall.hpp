#pragma once
// The coins offer: an always-on dialog whose watched video pays `coinsToGive` coins into the
// progress file and says so in green. Receiver code 2.
#include "ads/RewardDialogOffer.hpp"

class CoinsRewardOfferwall final : public RewardDialogOffer {
 public:
  int coinsToGive = 1000;

 protected:
  int ReceiverCode() const override { return 2; }
  bool PreloadsAtStart() const override { return true; }
  void Pay() override;
};
