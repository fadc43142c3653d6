/*
 * Runs the game's ads through the mediation SDK, from one manager that outlives scene changes.
 * Start waits for AdsStartup if there is one, Initlize sets up the SDK, and OnSdkInitialized
 * attaches the event handlers and begins the first loads. From then on events drive the work:
 * interstitial and rewarded ads share one cycle of load, show and reload described by a Cycle
 * table, while banner and app-open ads have their own code. A reward goes to the component that
 * the stored "RewardedVideo" code selects in rewardReceivers.
 */
#include "ads/BrenxAdsManager.hpp"

#include <algorithm>
#include <cmath>

#include "ads/AdsStartup.hpp"
#include "platform/ads/AttributionSdk.hpp"
#include "platform/ads/HeaderBiddingSdk.hpp"
#include "platform/appservices/RemoteConfig.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/SceneManager.hpp"
#include "state/SaveData.hpp"

using eng::AdFormat;
using eng::Log;

eng::Ref<BrenxAdsManager> BrenxAdsManager::instance;
std::string BrenxAdsManager::appKey;

namespace {

// Without save data the answer is false, so ads count as not removed.
bool AdsRemoved() { return SaveData::Instance && SaveData::Instance->RemoveAds; }

eng::IMediationSdk& Sdk() { return eng::MediationSdk(); }

}  // namespace

void RewardReceiver::Reflect(eng::RecordBuilder<RewardReceiver>& t) {
  t.field("code", &RewardReceiver::code).field("type", &RewardReceiver::type);
  t.field("operation", &RewardReceiver::operation);
}

// Each entry maps a reward code to a component type and the operation to call on it: code 6, for
// instance, calls RetryRewardedVideo on a Kivo_GameController. DeliverReward takes the first entry
// that matches, so a second one with the same code would never be used.
std::vector<RewardReceiver> BrenxAdsManager::DefaultRewardReceivers() {
  return {{2, "CoinsRewardOfferwall", "RewardedVideoCompleted"},
          {3, "DoubleCoinsOfferwall", "RewardedVideoCompleted"},
          {4, "ReviveOfferWall", "RewardedVideoCompleted"},
          {5, "SpecialRewardOfferWall", "RewardedVideoCompleted"},
          {6, "Kivo_GameController", "RetryRewardedVideo"},
          {7, "DailyRewardsInterface", "RewardedVideoCompleted"}};
}

// Doubles from 2 s for attempt 1 through 4, 8, 16 and 32 to 64 s for attempt 6, where it stays.
// Attempts below 1 count as 1. AdsLabScript checks the retries it measures against this same
// function.
float BrenxAdsManager::RetryDelay(int attempt) { return std::pow(2.0f, float(std::clamp(attempt, 1, 6))); }

// ---- life ---------------------------------------------------------------------------------------

void BrenxAdsManager::Awake() {
  appKey = AdsKey;
  if (!instance) {
    instance = this;
    eng::SceneManager::DontDestroyOnLoad(&gameObject());
  } else if (instance.get() != this) {
    eng::Engine::Get().Destroy(&gameObject());
  }
}

void BrenxAdsManager::Start() {
  Log::Info("Brenx Technnologu --> Start() init with key ");
  // Settings the layout must give; without them the SDK refuses that format.
  const std::pair<const char*, const std::string*> required[] = {
      {"AdsKey", &AdsKey}, {"InterstitialAdUnitId", &InterstitialAdUnitId}, {"RewardedAdUnitId", &RewardedAdUnitId},
      {"BannerAdUnitId", &BannerAdUnitId}, {"AppOpenAdUnitId", &AppOpenAdUnitId}};
  // Missing settings are only reported; start-up goes on with the formats that have theirs.
  for (auto [name, value] : required)
    if (value->empty()) Log::Error(std::string("BrenxAdsManager: '") + name + "' is not set in the layout");
  // Waiting for AdsStartup means the saved progress, with its RemoveAds flag, is loaded before any
  // ad is requested. Subscribe calls back at once if that has happened already. The Ref covers a
  // manager destroyed in the meantime.
  if (AdsStartup* ready = m_ads.get()) {
    ready->Subscribe([self = eng::Ref<BrenxAdsManager>(this)] {
      if (self) self->Initlize();
    });
  } else {
    Initlize();
  }
}

// The guard keeps a second call from subscribing again, which would run OnSdkInitialized twice for
// one event. The handler and the key go in before InitializeSdk, so that an answer given during
// that call is not missed.
void BrenxAdsManager::Initlize() {
  if (initlized_) return;
  initlized_ = true;
  eng::IMediationSdk& sdk = Sdk();
  sdk.initialized.Subscribe([self = eng::Ref<BrenxAdsManager>(this)](const eng::SdkConfiguration&) {
    if (self) self->OnSdkInitialized();
  });
  sdk.SetSdkKey(appKey);
  sdk.InitializeSdk();
  if (!useAmazon) return;
  eng::IHeaderBiddingSdk& bidding = eng::HeaderBiddingSdk();
  bidding.Initialize(amazonAppId);
  bidding.SetMediationNetwork("APPLOVIN");
  if (testMode) {
    bidding.EnableLogging(true);
    bidding.EnableTesting(true);
  }
  // These requests run beside the loads that OnSdkInitialized starts. Each one, when answered,
  // attaches its bid and then calls CreateBanner or the load for its format.
  RequestBid(eng::BidKind::Banner, 320, 50, AdFormat::Banner, AMAZON_BANNER_SLOT_ID, &BrenxAdsManager::CreateBanner);
  RequestInterstitialBid();
  RequestRewardedBid();
}

// What sets one full-screen format apart from the other: its counters and flags as member
// pointers, its load method and its log lines. loadOperation must equal a name registered with
// t.op at the end, since the delayed retry goes through Invoke by name.
struct BrenxAdsManager::Cycle {
  AdFormat format;
  int BrenxAdsManager::*attempt;
  bool BrenxAdsManager::*showing;
  void (BrenxAdsManager::*load)();
  const char* loadOperation;  // by name, for the delayed retry
  const char *loaded, *loadFailed, *displayFailed, *dismissed, *revenuePaid;
};

const BrenxAdsManager::Cycle BrenxAdsManager::kInterstitial{
    AdFormat::Interstitial, &BrenxAdsManager::interstitialRetryAttempt, &BrenxAdsManager::interstitialShowing_,
    &BrenxAdsManager::LoadInterstitial, "LoadInterstitial", "Interstitial loaded",
    "Interstitial failed to load with error code: ", "Interstitial failed to display with error code: ",
    "Interstitial dismissed", "Interstitial revenue paid"};

const BrenxAdsManager::Cycle BrenxAdsManager::kRewarded{
    AdFormat::Rewarded, &BrenxAdsManager::rewardedRetryAttempt, &BrenxAdsManager::rewardedShowing_,
    &BrenxAdsManager::LoadRewardedAd, "LoadRewardedAd", "Rewarded ad loaded",
    "Rewarded ad failed to load with error code: ", "Rewarded ad failed to display with error code: ",
    "Rewarded ad dismissed", "Rewarded ad revenue paid"};

namespace {
// A handler that only writes its line.
auto Logs(const char* line) {
  // The generic parameters let one lambda fit events with different arguments.
  return [line](BrenxAdsManager&, auto&&...) { Log::Info(line); };
}
}  // namespace

// Handlers are attached before the matching load is requested, so that a quick answer finds them
// in place. Interstitial and rewarded get the shared cycle; rewarded adds the handler that pays
// the reward.
void BrenxAdsManager::OnSdkInitialized() {
  SubscribeCycle(kInterstitial);
  LoadInterstitial();

  SubscribeCycle(kRewarded);
  eng::AdEvents& rew = Sdk().Events(AdFormat::Rewarded);
  Subscribe(AdFormat::Rewarded, rew.displayed, Logs("Rewarded ad displayed"));
  Subscribe(AdFormat::Rewarded, rew.clicked, Logs("Rewarded ad clicked"));
  Subscribe(AdFormat::Rewarded, rew.rewardReceived,
            [](BrenxAdsManager& m, const eng::AdReward&, const eng::AdInfo&) { m.OnAdReceivedRewardEvent(); });
  LoadRewardedAd();

  CreateBanner();

  eng::AdEvents& open = Sdk().Events(AdFormat::AppOpen);
  Subscribe(AdFormat::AppOpen, open.loaded, Logs("Load Success AppOpen"));
  Subscribe(AdFormat::AppOpen, open.loadFailed, [](BrenxAdsManager& m, const eng::AdErrorInfo&) {
    Log::Info("Load Failed AppOpen");
    m.LoadAppOpen();
  });
  LoadAppOpen();
  Subscribe(AdFormat::AppOpen, open.hidden, [](BrenxAdsManager& m, const eng::AdInfo&) { m.OnAppOpenHidden(); });

  if (testMode) Sdk().ShowMediationDebugger();
  for (auto& obj : objToTurnOnConsent)
    if (obj) obj->SetActive(true);
  ShowAdIfReady();
}

// The app-open ad is offered when the application comes back, not when it goes away. Removed ads
// are checked here because ShowAdIfReady does not look at them.
void BrenxAdsManager::OnApplicationPause(bool paused) {
  if (!paused && !AdsRemoved()) ShowAdIfReady();
}

// Wraps a handler with the two checks that every ad event needs. The manager must still exist, and
// the event must be for the ad unit set here, because a signal serves a whole format rather than
// one unit. The unit is looked up when the event arrives, not when subscribing.
template <class F, class... A>
void BrenxAdsManager::Subscribe(AdFormat format, eng::Signal<Unit, A...>& signal, F handler) {
  signal.Subscribe([self = eng::Ref<BrenxAdsManager>(this), format, handler](Unit adUnit, A... args) {
    BrenxAdsManager* m = self.get();
    if (!m) return;
    if (adUnit != m->UnitOf(format)) {
      Log::Warning("BrenxAdsManager: " + eng::EnumName(format) + " event for ad unit '" + adUnit +
                   "' ignored: no ad of that unit is loaded here");
      return;
    }
    handler(*m, args...);
  });
}

// The handlers keep a reference to `c` for as long as the SDK holds them, so pass only the static
// tables kInterstitial and kRewarded, never a local Cycle.
void BrenxAdsManager::SubscribeCycle(const Cycle& c) {
  eng::AdEvents& ev = Sdk().Events(c.format);
  Subscribe(c.format, ev.loaded, [&c](BrenxAdsManager& m, const eng::AdInfo&) { m.OnLoaded(c); });
  Subscribe(c.format, ev.loadFailed, [&c](BrenxAdsManager& m, const eng::AdErrorInfo& e) { m.OnLoadFailed(c, e); });
  Subscribe(c.format, ev.displayFailed, [&c](BrenxAdsManager& m, const eng::AdErrorInfo& e, const eng::AdInfo&) {
    m.OnDisplayFailed(c, e);
  });
  Subscribe(c.format, ev.hidden, [&c](BrenxAdsManager& m, const eng::AdInfo&) { m.OnHidden(c); });
  Subscribe(c.format, ev.revenuePaid,
            [&c](BrenxAdsManager& m, const eng::AdInfo& info) { m.OnRevenuePaid(c.revenuePaid, info); });
}

const std::string& BrenxAdsManager::UnitOf(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial: return InterstitialAdUnitId;
    case AdFormat::Rewarded: return RewardedAdUnitId;
    case AdFormat::Banner: return BannerAdUnitId;
    case AdFormat::AppOpen: return AppOpenAdUnitId;
  }
  // Reached only by a value outside the four cases.
  return InterstitialAdUnitId;
}

// ---- header bidding ---------------------------------------------------------------------------

void BrenxAdsManager::AttachBid(AdFormat format, const std::string& adUnit, bool success, std::any result) {
  // The key tells the SDK whether the attached value is a bid response or a bid error.
  Sdk().SetLocalExtraParameter(format, adUnit, success ? "amazon_ad_response" : "amazon_ad_error", std::move(result));
}

void BrenxAdsManager::RequestBid(eng::BidKind kind, int width, int height, AdFormat format, const std::string& slot,
                                 void (BrenxAdsManager::*then)()) {
  // Success and failure share this path: a failed bid is attached as an error and the ad is loaded
  // all the same. Attaching comes before `then`, so the load it starts can use the result.
  auto attach = [self = eng::Ref<BrenxAdsManager>(this), format, then](bool success, std::any result) {
    BrenxAdsManager* m = self.get();
    if (!m) return;
    m->AttachBid(format, m->UnitOf(format), success, std::move(result));
    (m->*then)();
  };
  eng::HeaderBiddingSdk().LoadBid(
      kind, width, height, slot, [attach](const eng::BidResponse& r) { attach(true, r); },
      [attach](const eng::BidError& e) { attach(false, e); });
}

// Only the first call asks for a bid; later ones go straight to the load. The flag falls before
// the request goes out, so a call made while the bid is pending does not ask again.
void BrenxAdsManager::RequestInterstitialBid() {
  if (!IsFirstLoad) return LoadInterstitial();
  IsFirstLoad = false;
  RequestBid(eng::BidKind::Video, 320, 480, AdFormat::Interstitial, AMAZON_VIDEO_INTER_SLOT_ID,
             &BrenxAdsManager::LoadInterstitial);
}

void BrenxAdsManager::RequestRewardedBid() {
  if (!IsFirstLoadRewarded) return LoadRewardedAd();
  IsFirstLoadRewarded = false;
  RequestBid(eng::BidKind::Video, 320, 480, AdFormat::Rewarded, AMAZON_VIDEO_REWARDED_SLOT_ID,
             &BrenxAdsManager::LoadRewardedAd);
}

// ---- the full-screen cycle ------------------------------------------------------------------------

void BrenxAdsManager::OnLoaded(const Cycle& c) {
  Log::Info(c.loaded);
  // Back to 0, so the next failure starts again with the 2 s delay.
  this->*c.attempt = 0;
}

void BrenxAdsManager::OnLoadFailed(const Cycle& c, const eng::AdErrorInfo& error) {
  // Counted up first: the first failure after a success is attempt 1 and waits 2 s, the second
  // waits 4 s.
  int attempt = ++(this->*c.attempt);
  Log::Info(c.loadFailed + error.CodeName());
  Invoke(c.loadOperation, RetryDelay(attempt));
}

// Nothing was shown, so the flag is cleared and a fresh ad is loaded at once. For rewarded ads the
// state also changes, so that a reward event arriving afterwards is refused. The address
// comparison works because each format has a single Cycle object.
void BrenxAdsManager::OnDisplayFailed(const Cycle& c, const eng::AdErrorInfo& error) {
  this->*c.showing = false;
  if (&c == &kRewarded) lastRewarded_ = LastRewarded::FailedToDisplay;
  Log::Info(c.displayFailed + error.CodeName());
  (this->*c.load)();
}

void BrenxAdsManager::OnHidden(const Cycle& c) {
  // Only an ad this manager has marked as showing can be dismissed. A repeated event, or one after
  // a failed display, would otherwise start another load.
  if (!(this->*c.showing)) {
    Log::Warning("BrenxAdsManager: " + eng::EnumName(c.format) + " hidden event ignored: none is showing");
    return;
  }
  this->*c.showing = false;
  Log::Info(c.dismissed);
  (this->*c.load)();
}

void BrenxAdsManager::OnRevenuePaid(const char* line, const eng::AdInfo& info) {
  Log::Info(line);
  eng::AttributionSdk().TrackAdRevenue(
      {"applovin_max_sdk", info.revenue, "USD", info.networkName, info.adUnitIdentifier, info.placement});
}

// ---- interstitial ---------------------------------------------------------------------------------

void BrenxAdsManager::showInterstitialAd() {
  if (AdsRemoved()) return;
  if (!eng::RemoteConfig().GetBool("RQV207_interstitials")) return;
  if (Sdk().IsReady(AdFormat::Interstitial, InterstitialAdUnitId)) {
    // Set before Show, because OnHidden ignores a dismissal while the flag is false.
    interstitialShowing_ = true;
    Sdk().Show(AdFormat::Interstitial, InterstitialAdUnitId);
  } else {
    LoadInterstitial();
  }
}

void BrenxAdsManager::LoadInterstitial() { Sdk().Load(AdFormat::Interstitial, InterstitialAdUnitId); }

// ---- rewarded video -------------------------------------------------------------------------------

void BrenxAdsManager::showRewardedVideoAd() {
  if (Sdk().IsReady(AdFormat::Rewarded, RewardedAdUnitId)) {
    rewardedShowing_ = true;
    // One reward is now owed. OnAdReceivedRewardEvent pays it and moves to Paid, so a second event
    // for the same video gives nothing.
    lastRewarded_ = LastRewarded::Owed;
    Sdk().Show(AdFormat::Rewarded, RewardedAdUnitId);
  } else {
    LoadRewardedAd();
    Log::Info("BrenxAdsManager --> showRewardedVideoAdEpicWin() no rewarded available");
  }
}

void BrenxAdsManager::LoadRewardedAd() { Sdk().Load(AdFormat::Rewarded, RewardedAdUnitId); }

void BrenxAdsManager::OnAdReceivedRewardEvent() {
  if (lastRewarded_ != LastRewarded::Owed) {
    const char* why = lastRewarded_ == LastRewarded::Paid              ? "this video has paid its reward already"
                      : lastRewarded_ == LastRewarded::FailedToDisplay ? "the last rewarded video failed to display"
                                                                       : "no rewarded video was shown";
    Log::Warning(std::string("BrenxAdsManager: reward ignored: ") + why);
    return;
  }
  lastRewarded_ = LastRewarded::Paid;
  // The code is read when the reward arrives, not when the video starts, so whoever shows a video
  // must have stored its code by then. Without a stored code the value is 1.
  DeliverReward(eng::Prefs::GetInt("RewardedVideo", 1));
  gamePlayReward = true;
  Log::Info("Rewarded ad received reward");
}

// Looks up the route for the code, then calls its operation on the first active component of that
// type or a type derived from it. Just one component is paid, even if several qualify. An
// unregistered type name ends in the same "dropped" line as a type with no active component.
void BrenxAdsManager::DeliverReward(int code) {
  auto route = std::find_if(rewardReceivers.begin(), rewardReceivers.end(),
                            [code](const RewardReceiver& r) { return r.code == code; });
  if (route == rewardReceivers.end()) return;  // code 1 and unknown codes: nobody here
  if (const eng::TypeInfo* type = eng::Registry::Find(route->type))
    for (eng::Component* c : eng::Engine::Get().AllComponents())
      if (c && c->type() && c->type()->IsA(*type) && c->isActiveAndEnabled()) {
        eng::CallOperation(*c, route->operation);
        return;
      }
  Log::Info("BrenxAdsManager: reward for code " + std::to_string(code) + " dropped: no active " + route->type);
}

// ---- banner -----------------------------------------------------------------------------------------

void BrenxAdsManager::CreateBanner() {
  // This method can run more than once, from OnSdkInitialized and again after a banner bid.
  // Without the flag each event would be handled twice and its revenue reported twice.
  if (!bannerHandlersSubscribed_) {
    bannerHandlersSubscribed_ = true;
    eng::AdEvents& ev = Sdk().Events(AdFormat::Banner);
    Subscribe(AdFormat::Banner, ev.loaded, [](BrenxAdsManager& m, const eng::AdInfo&) {
      m._isBannerAvailable = true;
      Log::Info("Banner ad loaded");
    });
    Subscribe(AdFormat::Banner, ev.loadFailed, [](BrenxAdsManager&, const eng::AdErrorInfo& error) {
      Log::Info("Banner ad failed to load with error code: " + error.CodeName());
    });
    Subscribe(AdFormat::Banner, ev.clicked, Logs("Banner ad clicked"));
    Subscribe(AdFormat::Banner, ev.revenuePaid,
              [](BrenxAdsManager& m, const eng::AdInfo& info) { m.OnRevenuePaid("Banner ad revenue paid", info); });
  }
  Sdk().CreateBanner(BannerAdUnitId, eng::BannerPosition::TopCenter);
  Sdk().SetBannerBackgroundColor(BannerAdUnitId, eng::Color{0, 0, 0, 1});
}

// Works as a toggle: with a banner loaded, the first call shows it and the next one hides it. With
// none loaded it only requests a load, and a later call has to do the showing.
void BrenxAdsManager::showBannerAd() {
  if (AdsRemoved()) return;
  Log::Info("Banner ad called");
  if (_isBannerAvailable) {
    if (isBannerShowing) Sdk().HideBanner(BannerAdUnitId);
    else Sdk().ShowBanner(BannerAdUnitId);
    isBannerShowing = !isBannerShowing;
  } else {
    Sdk().LoadBanner(BannerAdUnitId);
  }
}

void BrenxAdsManager::hideBannerAd() {
  Log::Info("Hide Banner ad called");
  Sdk().HideBanner(BannerAdUnitId);
}

void BrenxAdsManager::destroyBannerAd() {
  Sdk().DestroyBanner(BannerAdUnitId);
  // Sends the next showBannerAd call to its load branch instead of trying to show the destroyed
  // banner.
  _isBannerAvailable = false;
}

// ---- app-open -----------------------------------------------------------------------------------------

void BrenxAdsManager::ShowAdIfReady() {
  Log::Info("Show If Ready Out");
  if (Sdk().IsReady(AdFormat::AppOpen, AppOpenAdUnitId)) {
    appOpenShowing_ = true;
    Sdk().Show(AdFormat::AppOpen, AppOpenAdUnitId);
    Log::Info("Show");
  } else {
    LoadAppOpen();
    Log::Info("Load");
  }
}

void BrenxAdsManager::LoadAppOpen() { Sdk().Load(AdFormat::AppOpen, AppOpenAdUnitId); }

void BrenxAdsManager::OnAppOpenHidden() {
  if (!appOpenShowing_) {
    Log::Warning("BrenxAdsManager: app-open hidden event ignored: no app-open ad is showing");
    return;
  }
  appOpenShowing_ = false;
  LoadAppOpen();
}

// The names LoadInterstitial and LoadRewardedAd are also used by the Cycle tables for delayed
// retries, so renaming either here means changing its table too.
ENG_COMPONENT(BrenxAdsManager) {
  t.field("testMode", &BrenxAdsManager::testMode);
  t.field("AdsKey", &BrenxAdsManager::AdsKey);
  t.field("InterstitialAdUnitId", &BrenxAdsManager::InterstitialAdUnitId);
  t.field("RewardedAdUnitId", &BrenxAdsManager::RewardedAdUnitId);
  t.field("BannerAdUnitId", &BrenxAdsManager::BannerAdUnitId);
  t.field("AppOpenAdUnitId", &BrenxAdsManager::AppOpenAdUnitId);
  t.field("objToTurnOnConsent", &BrenxAdsManager::objToTurnOnConsent);
  t.field("m_ads", &BrenxAdsManager::m_ads);
  t.field("useAmazon", &BrenxAdsManager::useAmazon);
  t.field("amazonAppId", &BrenxAdsManager::amazonAppId);
  t.field("AMAZON_VIDEO_INTER_SLOT_ID", &BrenxAdsManager::AMAZON_VIDEO_INTER_SLOT_ID);
  t.field("AMAZON_VIDEO_REWARDED_SLOT_ID", &BrenxAdsManager::AMAZON_VIDEO_REWARDED_SLOT_ID);
  t.field("AMAZON_BANNER_SLOT_ID", &BrenxAdsManager::AMAZON_BANNER_SLOT_ID);
  t.field("rewardReceivers", &BrenxAdsManager::rewardReceivers);
  t.op("showInterstitialAd", &BrenxAdsManager::showInterstitialAd);
  t.op("LoadInterstitial", &BrenxAdsManager::LoadInterstitial);
  t.op("showRewardedVideoAd", &BrenxAdsManager::showRewardedVideoAd);
  t.op("LoadRewardedAd", &BrenxAdsManager::LoadRewardedAd);
  t.op("showBannerAd", &BrenxAdsManager::showBannerAd);
  t.op("hideBannerAd", &BrenxAdsManager::hideBannerAd);
  t.op("destroyBannerAd", &BrenxAdsManager::destroyBannerAd);
  t.op("ShowAdIfReady", &BrenxAdsManager::ShowAdIfReady);
  t.op("LoadAppOpen", &BrenxAdsManager::LoadAppOpen);
}
