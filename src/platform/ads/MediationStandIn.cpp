/*
 * Simulates ad loads, shows and banners with a small state machine for each pair of format and ad
 * unit. A load runs on a timer and FinishLoad decides its outcome; Show moves a ready ad into
 * showing_, the single slot shared by the full-screen formats, until EndFullScreen frees it. Tick
 * must run each frame while an ad plays, since it earns the rewards and updates the panel.
 * SetSdkKey and then InitializeSdk have to come before loads and shows, which are otherwise
 * dropped with a warning.
 */
#include "platform/ads/MediationStandIn.hpp"

#include "platform/ads/HeaderBiddingSdk.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Time.hpp"

namespace eng {
namespace {

std::string Describe(AdFormat format, const std::string& adUnit) { return EnumName(format) + " '" + adUnit + "'"; }

AdErrorInfo Error(int code, std::string message) { return AdErrorInfo{code, std::move(message)}; }

}  // namespace

std::string AdErrorInfo::CodeName() const { return EnumName(AdErrorCode(code)); }

// Keeps references to the settings and timers, so both must outlive it, and later changes to the
// settings affect later loads and shows. Ads go to the log until SetPresenter installs another
// presenter.
MediationStandIn::MediationStandIn(const AdsSimulation& sim, ServiceTimers& timers, std::uint64_t seed)
    : sim_(sim), timers_(timers), random_(seed), presenter_(std::make_unique<LogAdPresenter>()) {}

// A missing key leaves initializeCalled_ false, so the call can be repeated once a key is set. The
// flag is set before the latency passes, so loads are accepted ahead of the initialized event.
void MediationStandIn::InitializeSdk() {
  if (key_.empty()) {
    Log::Error("AdSim: cannot initialise without an SDK key; no ad will load");
    return;
  }
  if (initializeCalled_) {
    Log::Info("AdSim: the SDK is initialised already");
    return;
  }
  initializeCalled_ = true;
  timers_.After(sim_.initLatency, [this] {
    Log::Info("AdSim: SDK initialised");
    initialized.Raise(SdkConfiguration{true});
  });
}

bool MediationStandIn::Accepts(const char* op, const std::string& adUnit) const {
  if (!initializeCalled_) {
    Log::Warning(std::string("AdSim: ") + op + " ignored: the SDK has not been initialised");
    return false;
  }
  if (adUnit.empty()) {
    Log::Warning(std::string("AdSim: ") + op + " ignored: no ad unit identifier");
    return false;
  }
  return true;
}

// ---- loads ------------------------------------------------------------------------------------

void MediationStandIn::Load(AdFormat format, const std::string& adUnit) {
  // Counted before any check, so refused loads are included; direct calls to LoadBanner are not.
  ++loadRequests_[int(format)];
  if (!Accepts("load", adUnit)) return;
  if (format == AdFormat::Banner) return LoadBanner(adUnit);
  Unit& u = UnitOf(format, adUnit);
  if (u.state != State::Idle) {
    Log::Info("AdSim: " + Describe(format, adUnit) + " is " +
              (u.state == State::Loading ? "loading" : u.state == State::Ready ? "loaded" : "showing") +
              " already; load ignored");
    return;
  }
  StartLoad(format, adUnit);
}

// Hands the pending extra parameters to this load. Those set while it runs stay in extras for the
// next one.
void MediationStandIn::StartLoad(AdFormat format, const std::string& adUnit) {
  Unit& u = UnitOf(format, adUnit);
  u.state = State::Loading;
  u.lastExtras = std::move(u.extras);
  u.extras.clear();
  u.loadTimer = timers_.After(sim_.format(format).latency, [this, format, adUnit] { FinishLoad(format, adUnit); });
}

void MediationStandIn::FinishLoad(AdFormat format, const std::string& adUnit) {
  // Looked up again because the banner may have been destroyed during the latency.
  auto it = units_.find({format, adUnit});
  if (it == units_.end() || it->second.state != State::Loading) return;
  Unit& u = it->second;
  u.loadTimer = 0;
  const FormatSimulation& f = sim_.format(format);
  // The count is per format, not per unit. With fails = 3, n is 0, 1 and 2 for the forced
  // failures, and the load with n = 3 is the first to draw the fill chance.
  int n = loadsStarted_[int(format)]++;
  bool fills = n >= f.fails && random_.Chance(f.fill);
  if (!fills) {
    u.state = State::Idle;
    AdErrorInfo error = Error(f.error, "simulated load failure");
    Log::Info("AdSim: " + Describe(format, adUnit) + " failed to load (" + error.CodeName() + ")");
    events_[int(format)].loadFailed.Raise(adUnit, error);
    return;
  }
  u.state = State::Ready;
  // Starts from the simulated network's offer. With a revenue of 0.001, a bid of 0.002 replaces
  // it, and so does a bid of exactly 0.001; a parameter of another type is ignored.
  u.creative = AdInfo{adUnit, f.network, "", f.revenue};
  // A header-bidding response the load carried wins when it pays more than the waterfall.
  if (auto bid = u.lastExtras.find("amazon_ad_response"); bid != u.lastExtras.end())
    if (auto* r = std::any_cast<BidResponse>(&bid->second); r && r->price >= f.revenue)
      u.creative = AdInfo{adUnit, "AmazonBidding", "", r->price};
  // Each new fill is a new impression, so a banner may pay again.
  u.paid = false;
  Log::Info("AdSim: " + Describe(format, adUnit) + " loaded (" + u.creative.networkName + ")");
  events_[int(format)].loaded.Raise(adUnit, u.creative);
  if (format == AdFormat::Banner && u.visible) PresentBanner(adUnit, u);
}

bool MediationStandIn::IsReady(AdFormat format, const std::string& adUnit) const {
  auto it = units_.find({format, adUnit});
  return it != units_.end() && it->second.state == State::Ready && format != AdFormat::Banner;
}

void MediationStandIn::SetLocalExtraParameter(AdFormat format, const std::string& adUnit, const std::string& key,
                                              std::any value) {
  // Needs no initialisation: the value waits in the unit, created here if absent, until its next
  // load starts.
  if (adUnit.empty()) return;
  UnitOf(format, adUnit).extras[key] = std::move(value);
}

std::map<std::string, std::any> MediationStandIn::lastLoadExtras(AdFormat format, const std::string& adUnit) const {
  auto it = units_.find({format, adUnit});
  return it == units_.end() ? std::map<std::string, std::any>{} : it->second.lastExtras;
}

// ---- full-screen ads --------------------------------------------------------------------------

void MediationStandIn::Show(AdFormat format, const std::string& adUnit) {
  if (!Accepts("show", adUnit)) return;
  AdEvents& ev = events_[int(format)];
  Unit& u = UnitOf(format, adUnit);
  // A playing ad of any full-screen format blocks the show. The refusal leaves the unit's state
  // alone, so an ad that was ready can still be shown later.
  if (showing_ || u.state != State::Ready) {
    AdErrorInfo e = showing_ ? Error(int(AdErrorCode::FullscreenAdAlreadyShowing), "another ad is showing")
                             : Error(int(AdErrorCode::FullscreenAdNotReady), "no ad is loaded");
    Log::Info("AdSim: " + Describe(format, adUnit) + " cannot show (" + e.CodeName() + ")");
    Later([&ev, adUnit, e] { ev.displayFailed.Raise(adUnit, e, AdInfo{adUnit, "", "", 0}); });
    return;
  }
  AdInfo info = u.creative;
  const FormatSimulation& f = sim_.format(format);
  // Unlike a refusal, a display failure uses up the loaded ad, and the unit must load again.
  if (random_.Chance(f.displayFail)) {
    u.state = State::Idle;
    AdErrorInfo e = Error(int(AdErrorCode::AdDisplayFailed), "simulated display failure");
    Log::Info("AdSim: " + Describe(format, adUnit) + " failed to display");
    Later([&ev, adUnit, e, info] { ev.displayFailed.Raise(adUnit, e, info); });
    return;
  }
  u.state = State::Showing;
  showing_ = Playing{format, adUnit, info, Time::realtimeSinceStartup()};
  presenter_->OpenFullScreen(FullScreenView{format, adUnit, info.networkName, f.duration});
  // One callback raises both events, so displayed handlers run before revenuePaid handlers.
  Later([&ev, adUnit, info] {
    ev.displayed.Raise(adUnit, info);
    ev.revenuePaid.Raise(adUnit, info);
  });
}

void MediationStandIn::Tick(double now) {
  if (!showing_) return;
  Playing& p = *showing_;
  const FormatSimulation& f = sim_.format(p.format);
  double played = now - p.start;
  // The tiny tolerance keeps rounding in the subtraction from delaying the end by a frame. With a
  // duration of 5 and a close delay of 3, the button is offered at 3 seconds with 2 left, and the
  // reward is earned at 5.
  if (p.format == AdFormat::Rewarded && !p.rewarded && played + 1e-9 >= f.duration) {
    p.rewarded = true;
    Log::Info("AdSim: rewarded video '" + p.adUnit + "' watched to the end");
    if (!f.rewardAfterHidden) {
      events_[int(AdFormat::Rewarded)].rewardReceived.Raise(p.adUnit, AdReward{"reward", 1}, p.info);
      // The reward is raised directly, and a handler that closes the ad empties showing_, leaving
      // p unusable.
      if (!showing_) return;  // a handler closed it
    }
  }
  presenter_->UpdateFullScreen(float(std::max(0.0, f.duration - played)), played + 1e-9 >= f.closeDelay,
                               showing_->rewarded);
  if (Application::isHeadless() && played + 1e-9 >= f.duration) EndFullScreen("played");
}

void MediationStandIn::CloseFullScreen() {
  if (!showing_) {
    Log::Info("AdSim: no full-screen ad to close");
    return;
  }
  double played = Time::realtimeSinceStartup() - showing_->start;
  // Time is read afresh here, but whether the reward was earned rests on the flag Tick sets.
  if (played + 1e-9 < sim_.format(showing_->format).closeDelay) {
    Log::Info("AdSim: the close button is not offered yet");
    return;
  }
  if (showing_->format == AdFormat::Rewarded && !showing_->rewarded)
    Log::Info("AdSim: rewarded video closed before its end; no reward");
  EndFullScreen("closed");
}

void MediationStandIn::EndFullScreen(const char* why) {
  // Requires a playing ad. The copy outlives the reset, and the slot and unit are freed before
  // hidden is raised, so its handlers can load or show the next ad.
  Playing p = *showing_;
  showing_.reset();
  UnitOf(p.format, p.adUnit).state = State::Idle;
  presenter_->CloseFullScreen();
  Log::Info("AdSim: " + Describe(p.format, p.adUnit) + " " + why);
  AdEvents& ev = events_[int(p.format)];
  Later([&ev, p] { ev.hidden.Raise(p.adUnit, p.info); });
  if (p.format == AdFormat::Rewarded && p.rewarded && sim_.rewarded.rewardAfterHidden)
    Later([&ev, p] { ev.rewardReceived.Raise(p.adUnit, AdReward{"reward", 1}, p.info); });
}

void MediationStandIn::ClickFullScreen() {
  if (!showing_) return;
  AdEvents& ev = events_[int(showing_->format)];
  // Captures a copy, so the click is still reported if the ad closes before the event is raised.
  Later([&ev, p = *showing_] { ev.clicked.Raise(p.adUnit, p.info); });
}

// ---- banners ----------------------------------------------------------------------------------

void MediationStandIn::CreateBanner(const std::string& adUnit, BannerPosition position) {
  if (!Accepts("banner create", adUnit)) return;
  Unit& u = UnitOf(AdFormat::Banner, adUnit);
  Log::Info(std::string("AdSim: banner '") + adUnit + (u.created ? "' created again" : "' created") + ", hidden");
  u.created = true;
  u.position = position;
}

void MediationStandIn::SetBannerBackgroundColor(const std::string& adUnit, Color color) {
  if (!Accepts("banner colour", adUnit)) return;
  // Stored even before the banner is created; the presenter receives it the next time the banner
  // is presented.
  UnitOf(AdFormat::Banner, adUnit).color = color;
}

MediationStandIn::Unit* MediationStandIn::CreatedBanner(const char* op, const std::string& adUnit) {
  // The lookup may insert an entry, so the created flag, not the entry's presence, tells whether
  // the banner exists.
  Unit& u = UnitOf(AdFormat::Banner, adUnit);
  if (u.created) return &u;
  Log::Warning("AdSim: banner '" + adUnit + "' " + op + " ignored: no banner was created for it");
  return nullptr;
}

void MediationStandIn::LoadBanner(const std::string& adUnit) {
  if (!Accepts("banner load", adUnit)) return;
  Unit* b = CreatedBanner("load", adUnit);
  if (!b) return;
  Unit& u = *b;
  // Only a running load blocks another; a ready banner may load again to refresh its ad.
  if (u.state == State::Loading) {
    Log::Info("AdSim: banner '" + adUnit + "' is loading already; load ignored");
    return;
  }
  StartLoad(AdFormat::Banner, adUnit);
}

void MediationStandIn::PresentBanner(const std::string& adUnit, Unit& u) {
  presenter_->ShowBanner(adUnit, u.creative.networkName, u.color, u.position);
  // Hiding and showing the same fill presents it again without paying twice.
  if (u.paid) return;
  u.paid = true;
  AdEvents& ev = events_[int(AdFormat::Banner)];
  Later([&ev, adUnit, info = u.creative] { ev.revenuePaid.Raise(adUnit, info); });
}

void MediationStandIn::ShowBanner(const std::string& adUnit) {
  if (!Accepts("banner show", adUnit)) return;
  Unit* u = CreatedBanner("show", adUnit);
  if (!u) return;
  // Remembered even with no ad ready, so that FinishLoad presents the banner once it fills.
  u->visible = true;
  if (u->state == State::Ready) PresentBanner(adUnit, *u);
}

void MediationStandIn::HideBanner(const std::string& adUnit) {
  if (!Accepts("banner hide", adUnit)) return;
  Unit& u = UnitOf(AdFormat::Banner, adUnit);
  if (u.visible && u.state == State::Ready) presenter_->HideBanner(adUnit);
  // Cleared in any state, so a load still running will not bring the banner up.
  u.visible = false;
}

void MediationStandIn::DestroyBanner(const std::string& adUnit) {
  if (!Accepts("banner destroy", adUnit)) return;
  auto it = units_.find({AdFormat::Banner, adUnit});
  if (it == units_.end()) return;
  if (it->second.visible && it->second.state == State::Ready) presenter_->HideBanner(adUnit);
  // Without the cancel, the old timer could finish a load early for a banner recreated under the
  // same identifier.
  if (it->second.loadTimer) timers_.Cancel(it->second.loadTimer);
  units_.erase(it);
  Log::Info("AdSim: banner '" + adUnit + "' destroyed");
}

bool MediationStandIn::bannerVisible(const std::string& adUnit) const {
  auto it = units_.find({AdFormat::Banner, adUnit});
  return it != units_.end() && it->second.visible && it->second.state == State::Ready;
}

void MediationStandIn::ClickBanner(const std::string& adUnit) {
  if (!bannerVisible(adUnit)) return;
  AdEvents& ev = events_[int(AdFormat::Banner)];
  // The entry exists, as bannerVisible has just found it, so the subscript inserts nothing.
  Later([&ev, adUnit, info = units_[{AdFormat::Banner, adUnit}].creative] { ev.clicked.Raise(adUnit, info); });
}

void MediationStandIn::ShowMediationDebugger() {
  Log::Info("AdSim: mediation debugger");
  // Indexed by State, so the order must match that enum.
  static const char* states[] = {"idle", "loading", "ready", "showing"};
  for (auto& [key, u] : units_)
    Log::Info("AdSim:   " + Describe(key.first, key.second) + ": " + states[int(u.state)] +
              (key.first == AdFormat::Banner ? (u.visible ? ", visible" : ", hidden") : ""));
}

}  // namespace eng
