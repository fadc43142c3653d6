#pragma once
// How the desktop stand-ins of the outside services behave: fill rates, latencies, failure codes
// and durations of the ad formats, the header-bidding answers, the app-services status, the
// remote-configuration source and the review store. Read from "settings/AdsSimulation.json"
// under the assets, then from --ads-sim (and --remote-config), so tests and labs can make every
// path happen.
//
//   --ads-sim "interstitial.fails=3,rewarded.latency=0.5,banner.fill=0,appServices.dependencyStatus=UnavailableMissing"
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/MediationSdk.hpp"
#include "platform/appservices/AppServices.hpp"

namespace eng {

struct FormatSimulation {
  float fill = 1;         // chance that a load fills, once the forced failures are used up
  float latency = 1;      // real seconds a load takes
  int fails = 0;          // the first loads of the format fail whatever the fill
  int error = 204;        // code of a failed load (a name or a number in the settings)
  float displayFail = 0;  // chance that a show fails to display
  float duration = 5;     // real seconds a full-screen ad plays; a rewarded video pays at its end
  float closeDelay = 3;   // real seconds before a full-screen ad offers its close button
  // Rewarded videos: the reward of a video watched to the end comes after its hidden event (when
  // the video is closed) instead of at its end, as some mediation networks deliver it.
  bool rewardAfterHidden = false;
  double revenue = 0.001;  // US dollars per paid impression
  std::string network = "SimNetwork";
};

struct AdsSimulation {
  float initLatency = 0.3f;  // real seconds from InitializeSdk to the initialised event
  FormatSimulation interstitial, rewarded, banner, appopen;
  struct Bidding {
    float fill = 1;
    float latency = 0.4f;
    double price = 0.002;
  } bidding;
  struct AppServicesSim {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
  } appServices;
  struct RemoteConfigSim {
    std::string source;     // a JSON file, or an http(s) address that answers one
    float latency = 0;      // real seconds a fetch takes
    float timeout = 10;     // a fetch that takes longer fails
  } remoteConfig;
  struct Review {
    std::string store = "Play Store";  // empty: no store, requests fail
    float latency = 0.5f;
    float dialogSeconds = 4;  // a headless rating dialog closes by itself after this
  } review;

  const FormatSimulation& format(AdFormat adFormat) const;

  // Sets one setting by its path ("rewarded.latency"); an error text when the path is unknown
  // or the value does not fit, empty when set.
  std::string Set(const std::string& path, const nlohmann::json& value);
  // Applies "path=value,path=value"; the first error, empty when all were set. Values are read
  // as JSON where they parse (numbers, true, false) and as text otherwise.
  std::string Apply(const std::string& options);
  // Applies a settings document of sections ({"rewarded": {"latency": 0.5}}); errors are logged
  // with `file` and the setting, and leave that setting as it was.
  void ApplyDocument(const nlohmann::json& doc, const std::string& file);

  // The settings file under the assets, then the command line's options.
  static AdsSimulation Load();
  // The command line's options, kept to be applied over the file (and over a lab's settings).
  static const std::vector<std::string>& CommandLineOptions();
};

}  // namespace eng
