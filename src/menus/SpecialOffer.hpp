#pragma once
// The main menu's special-offer dialog: the car at catalogue index 1 for coins or a rewarded
// video. It closes itself 2 seconds after the car is unlocked.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/ui/Text.hpp"

class SpecialOffer : public eng::Component {
 public:
  eng::Ref<eng::Text> infoText;
  eng::Event onUnlocked;  // the car is the player's now: the menu hides the offer's button

  void UnlockCyberTruckOnRewardedVideoComplete();
  void UnlockCyberTruckWithCoins(int coinsAmount);
  void CloseDialog();

 private:
  void Congratulate();
};
