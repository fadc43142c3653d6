#pragma once
// The revive offer: a timed panel that the fall trigger and the player's health open when the
// player's car falls off or is wrecked after a checkpoint. A watched video puts the car back at
// the last checkpoint and the level goes on; when the time runs out the level is lost as a fall
// (reason 1), whatever opened the offer. Receiver code 4. When the bot drives, it asks for the
// video a second after the offer opens.
#include "ads/TimedOfferWall.hpp"

class Kivo_GameController;

class ReviveOfferWall final : public TimedOfferWall {
 public:
  // Whose car is put back; the scene's level controller (tagged "GameController") when unset.
  eng::Ref<Kivo_GameController> gameController;

  void Start() override;

 protected:
  int ReceiverCode() const override { return 4; }
  void OnOpened() override;
  void AddRewardListeners() override;
  void OnLifetimeOver() override;

 private:
  eng::Routine BotWatches();
};
