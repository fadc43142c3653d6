#pragma once
// The double-coins offer: a timed panel that opens by itself, once, as soon as a video can be
// offered after its object first becomes active (it is placed on the results panel). Its reward
// is whatever its completion listeners do (the level's coins paid again); when its time runs out
// the panel's object closes and the results behind it stay. Receiver code 3.
#include "ads/TimedOfferWall.hpp"

class DoubleCoinsOfferwall final : public TimedOfferWall {
 public:
  float rewardedVideoStartCheckDelay = 0;  // real seconds before the first examination
  float rewardedVideoRecheckInterval = 1;  // real seconds between examinations until it opens
  bool available = false;                  // the panel has opened: no more examinations

  void Start() override;

 protected:
  int ReceiverCode() const override { return 3; }
  void OnLifetimeOver() override;

 private:
  eng::Routine Examine();
};
