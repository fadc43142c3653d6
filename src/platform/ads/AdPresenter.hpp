#pragma once
// What the mediation stand-in puts on screen: a full-screen panel above every canvas and banner
// strips. The stand-in owns the timing (countdown, close button, reward); a presenter only shows
// it, and its buttons call back into the stand-in (MediationStandIn::CloseFullScreen and the
// click calls).
#include <string>

#include "platform/ads/MediationSdk.hpp"

namespace eng {

struct FullScreenView {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnit;
  std::string network;
  float duration = 0;
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void OpenFullScreen(const FullScreenView& view) = 0;
  // Every frame while open: seconds left to play, whether the close button is offered, whether
  // a rewarded video has earned its reward.
  virtual void UpdateFullScreen(float secondsLeft, bool closeOffered, bool rewardEarned) = 0;
  virtual void CloseFullScreen() = 0;
  virtual void ShowBanner(const std::string& adUnit, const std::string& network, Color background,
                          BannerPosition position) = 0;
  virtual void HideBanner(const std::string& adUnit) = 0;
};

// Writes what would be shown to the log (runs without a screen layer).
class LogAdPresenter final : public AdPresenter {
 public:
  void OpenFullScreen(const FullScreenView& view) override;
  void UpdateFullScreen(float secondsLeft, bool closeOffered, bool rewardEarned) override;
  void CloseFullScreen() override;
  void ShowBanner(const std::string& adUnit, const std::string& network, Color background,
                  BannerPosition position) override;
  void HideBanner(const std::string& adUnit) override;

 private:
  bool closeOffered_ = false;
  bool rewardEarned_ = false;
};

}  // namespace eng
