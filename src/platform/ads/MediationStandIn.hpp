#pragma once
// The desktop stand-in of the ad-mediation SDK. Loads take real time and fill or fail as the
// simulation settings say; a show opens a full-screen panel (interstitial: close button after
// its close delay; rewarded video: countdown, the reward only when watched to the end, at its end or, with
// rewardAfterHidden, after its hidden event; app-open)
// and banners show as a strip. Headless runs close full-screen ads by themselves when they have
// played. Every event is raised from the service host's frame step, on the main thread, and
// never inside the call that caused it.
#include <map>
#include <memory>
#include <optional>

#include "platform/ads/AdPresenter.hpp"
#include "platform/ads/AdsSimulation.hpp"
#include "platform/ads/MediationSdk.hpp"
#include "platform/appservices/ServiceTimers.hpp"
#include "platform/appservices/SimRandom.hpp"

namespace eng {

class MediationStandIn final : public IMediationSdk {
 public:
  MediationStandIn(const AdsSimulation& sim, ServiceTimers& timers, std::uint64_t seed);

  AdEvents& Events(AdFormat format) override { return events_[int(format)]; }
  void SetSdkKey(const std::string& key) override { key_ = key; }
  void InitializeSdk() override;
  void Load(AdFormat format, const std::string& adUnit) override;
  bool IsReady(AdFormat format, const std::string& adUnit) const override;
  void Show(AdFormat format, const std::string& adUnit) override;
  void CreateBanner(const std::string& adUnit, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnit, Color color) override;
  void LoadBanner(const std::string& adUnit) override;
  void ShowBanner(const std::string& adUnit) override;
  void HideBanner(const std::string& adUnit) override;
  void DestroyBanner(const std::string& adUnit) override;
  void SetLocalExtraParameter(AdFormat format, const std::string& adUnit, const std::string& key,
                              std::any value) override;
  void ShowMediationDebugger() override;

  // The player on the panels: the close button, a press on the full-screen ad or on a banner.
  void CloseFullScreen();
  void ClickFullScreen();
  void ClickBanner(const std::string& adUnit);

  // Each frame: the playing full-screen ad's countdown, reward and headless close.
  void Tick(double now);
  void SetPresenter(std::unique_ptr<AdPresenter> presenter) { presenter_ = std::move(presenter); }

  // What tests and the lab look at.
  bool fullScreenShowing() const { return showing_.has_value(); }
  bool bannerVisible(const std::string& adUnit) const;
  int loadRequests(AdFormat format) const { return loadRequests_[int(format)]; }
  // The extra parameters the last load of that unit carried.
  std::map<std::string, std::any> lastLoadExtras(AdFormat format, const std::string& adUnit) const;

 private:
  enum class State { Idle, Loading, Ready, Showing };
  struct Unit {
    State state = State::Idle;
    AdInfo creative;
    std::map<std::string, std::any> extras, lastExtras;
    ServiceTimers::Id loadTimer = 0;
    // Banners only.
    bool created = false, visible = false, paid = false;
    Color color{0, 0, 0, 1};
    BannerPosition position = BannerPosition::TopCenter;
  };
  struct Playing {
    AdFormat format;
    std::string adUnit;
    AdInfo info;
    double start;
    bool rewarded = false;
  };

  bool Accepts(const char* op, const std::string& adUnit) const;
  Unit& UnitOf(AdFormat format, const std::string& adUnit) { return units_[{format, adUnit}]; }
  // Starts a load of the unit; FinishLoad fills or fails it after the latency.
  void StartLoad(AdFormat format, const std::string& adUnit);
  void FinishLoad(AdFormat format, const std::string& adUnit);
  // The created banner of the unit, or null after a warning naming `op`.
  Unit* CreatedBanner(const char* op, const std::string& adUnit);
  // Shows a loaded banner that should be visible, paying its impression once.
  void PresentBanner(const std::string& adUnit, Unit& u);
  void EndFullScreen(const char* why);
  // Raises an event in the next frame.
  void Later(std::function<void()> raise) { timers_.After(0, std::move(raise)); }

  const AdsSimulation& sim_;
  ServiceTimers& timers_;
  SimRandom random_;
  std::unique_ptr<AdPresenter> presenter_;
  AdEvents events_[4];
  std::string key_;
  bool initializeCalled_ = false;
  std::map<std::pair<AdFormat, std::string>, Unit> units_;
  int loadRequests_[4] = {};
  int loadsStarted_[4] = {};
  std::optional<Playing> showing_;
};

}  // namespace eng
