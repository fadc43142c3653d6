#pragma once
// The buttons of the "AdsLab" scene, one per request a screen or offer makes, so a person (or
// the lab's script) can walk the whole ads chain: facade, legacy interface, mediation manager,
// the SDK stand-in's panels and the reward routing.
#include "platform/engine/Component.hpp"
#include "platform/ui/Text.hpp"

class AdsLabPanel : public eng::Component {
 public:
  int rewardCode = 2;  // written into "RewardedVideo" with each rewarded request
  eng::Ref<eng::Text> status;
  int actions = 0;  // ad actions registered here

  void BannerBtn();
  void InterstitialBtn();
  void RewardedBtn();
  void AppOpenBtn();
  void PacerActionBtn();
  void RemoveAdsBtn();

 private:
  void Say(const std::string& line);
};
