#pragma once
// What the game asks of the ad-mediation SDK: four ad formats with their loads, shows and events,
// banners, local extra parameters and the debugger. Every event is raised on the main thread.
// The desktop build serves it with a stand-in (MediationStandIn); a phone build puts the real SDK
// behind the same interface.
#include <any>
#include <string>

#include "platform/ads/Signal.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {

enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen };

// Error codes of failed loads and shows. A code without a member here is shown as its number.
enum class AdErrorCode : int {
  Unspecified = -1,
  NoFill = 204,
  AdLoadFailed = -5001,
  NetworkError = -1000,
  NetworkTimeout = -1001,
  NoNetwork = -1009,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
  AdDisplayFailed = -4205,
};

struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  std::string placement;
  double revenue = 0;  // US dollars for this impression
};

struct AdErrorInfo {
  int code = 0;
  std::string message;
  // The code's name, or its number when it has none.
  std::string CodeName() const;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

struct SdkConfiguration {
  bool isSuccessfullyInitialized = false;
};

enum class BannerPosition { TopCenter };

// The events of one format; each format raises those it has (only rewarded videos pay rewards,
// only full-screen formats are displayed and hidden).
struct AdEvents {
  Signal<const std::string&, const AdInfo&> loaded;
  Signal<const std::string&, const AdErrorInfo&> loadFailed;
  Signal<const std::string&, const AdInfo&> displayed;
  Signal<const std::string&, const AdErrorInfo&, const AdInfo&> displayFailed;
  Signal<const std::string&, const AdInfo&> clicked;
  Signal<const std::string&, const AdInfo&> hidden;
  Signal<const std::string&, const AdInfo&> revenuePaid;
  Signal<const std::string&, const AdReward&, const AdInfo&> rewardReceived;
};

class IMediationSdk {
 public:
  virtual ~IMediationSdk() = default;

  // Raised once, when the SDK is ready after InitializeSdk.
  Signal<const SdkConfiguration&> initialized;
  virtual AdEvents& Events(AdFormat format) = 0;

  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void InitializeSdk() = 0;

  // Full-screen formats (interstitial, rewarded video, app-open). Ready means loaded and not
  // yet shown.
  virtual void Load(AdFormat format, const std::string& adUnit) = 0;
  virtual bool IsReady(AdFormat format, const std::string& adUnit) const = 0;
  virtual void Show(AdFormat format, const std::string& adUnit) = 0;

  // Banners are created hidden and shown only by ShowBanner.
  virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnit, Color color) = 0;
  virtual void LoadBanner(const std::string& adUnit) = 0;
  virtual void ShowBanner(const std::string& adUnit) = 0;
  virtual void HideBanner(const std::string& adUnit) = 0;
  virtual void DestroyBanner(const std::string& adUnit) = 0;

  // A value the next load of that unit carries (a header-bidding result, for instance).
  virtual void SetLocalExtraParameter(AdFormat format, const std::string& adUnit, const std::string& key,
                                      std::any value) = 0;
  virtual void ShowMediationDebugger() = 0;
};

// The mediation SDK of this run.
IMediationSdk& MediationSdk();

}  // namespace eng

ENG_ENUM(eng::AdFormat, Interstitial, Rewarded, Banner, AppOpen);
ENG_ENUM(eng::AdErrorCode, Unspecified, NoFill, AdLoadFailed, NetworkError, NetworkTimeout, NoNetwork,
         FullscreenAdAlreadyShowing, FullscreenAdNotReady, AdDisplayFailed);
