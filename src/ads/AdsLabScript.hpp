#pragma once
// The "AdsLab" scene's scripted session for headless runs: it sets the stand-ins up for the lab
// (failing first loads, short ads), presses the lab's buttons through the UI's event system on a
// timeline, watches what the SDK stand-in reports, and ends the run with a summary line: banner
// shown, interstitial on the fourth ad action, reward at the receiver, failed loads retried on
// the back-off schedule.
#include <map>
#include <string>
#include <vector>

#include "ads/AdsLabPanel.hpp"
#include "ads/AdsLabRewardReceiver.hpp"
#include "platform/ads/MediationSdk.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Registry.hpp"

// Wait `wait` real seconds, then until `until` holds (at most the script's timeout), then press
// the button at the object path `press`. Conditions: "fullScreenClosed", "interstitialReady",
// "rewardedReady", "bannerLoaded".
struct AdsLabStep {
  float wait = 0.2f;
  std::string until;
  std::string press;
  static void Reflect(eng::RecordBuilder<AdsLabStep>& t);
};

class AdsLabScript : public eng::Component {
 public:
  bool headlessOnly = true;
  std::string simulation;    // stand-in settings (--ads-sim options still win)
  std::string remoteConfig;  // a remote-configuration file under the assets (--remote-config wins)
  std::vector<AdsLabStep> steps;
  float timeout = 5;
  eng::Ref<AdsLabPanel> panel;
  eng::Ref<AdsLabRewardReceiver> receiver;

  void Awake() override;
  void Start() override;

 private:
  bool Runs() const;
  bool Holds(const std::string& condition) const;
  eng::Routine Play();
  void Summarise();

  struct Loads {
    std::vector<double> failures;  // game times of the failed loads before the first success
    double loaded = -1;
  };
  std::map<eng::AdFormat, Loads> loads_;
  int bannerImpressions_ = 0;
  int interstitialAction_ = -1;  // the ad action count when the first interstitial showed
};
