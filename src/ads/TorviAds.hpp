#pragma once
// The legacy ad interface that the screens and offers address: it forwards banner and
// rewarded-video requests to the ad mediation manager, answers availability questions (always
// yes), and paces interstitials: every fourth ad action registered with `initialize` requests
// one. The first interface survives scene loads; a later one destroys its own object.
#include <string>

#include "platform/ads/Signal.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Registry.hpp"

class TorviAds : public eng::Component {
 public:
  static eng::Ref<TorviAds> _instance;
  // Raised by onRewardedVideoAdCompleted; offers and the daily-reward window subscribe.
  static eng::Signal<> onRewardedVideoAdCompletedEvent;

  std::string moreAppsURL;

  // The live interface; when none is registered, the first one in the loaded scenes is
  // registered and kept across scene loads. Null when the scenes hold none.
  static TorviAds* Instance();

  void Awake() override;

  // Registers one ad action with the interstitial pacer; `userConsent` is not used.
  void initialize(bool userConsent = true);
  // Banner request; `index` is not used.
  void ShowBanner(int index);
  // Banner requests with a position and/or a size, which are not used.
  struct BannerSize {
    int width = 320, height = 50;
  };
  void ShowBanner(double x, double y);
  void ShowBanner(BannerSize size);
  void ShowBanner(double x, double y, BannerSize size);
  void HideBanner();
  void ShowRewardedVideo(int index);
  bool IsRewardedVideoAvailable(int index) const;
  bool IsInterstitialAvailable(int index) const;
  void LoadRewarded(int index);
  void hideAllAds();
  void onRewardedVideoAdCompleted(std::string message);

 private:
  void ForwardBanner();
};
