#pragma once
// The ad mediation manager: the only component that talks to the ad-mediation and the
// header-bidding SDKs. It starts them once per launch, keeps one ad of each format loaded
// (interstitial, rewarded video, banner, app-open), retries failed interstitial and rewarded
// loads with a growing delay, shows ads on request, reports every paid impression to the
// attribution SDK and hands a rewarded video's reward to the component that asked for it, by the
// code stored in "RewardedVideo". SaveData's RemoveAds stops banners, interstitials and app-open
// ads, never rewarded videos. The first manager survives scene loads; a later one destroys its
// own object.
#include <string>
#include <vector>

#include "platform/ads/HeaderBiddingSdk.hpp"
#include "platform/ads/MediationSdk.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Registry.hpp"

class AdsStartup;

// Who receives a rewarded video's reward: the first active component of `type` in the loaded
// scenes, through its operation `operation`, when "RewardedVideo" holds `code`.
struct RewardReceiver {
  int code = 0;
  std::string type;
  std::string operation;
  static void Reflect(eng::RecordBuilder<RewardReceiver>& t);
};

class BrenxAdsManager : public eng::Component {
 public:
  static eng::Ref<BrenxAdsManager> instance;
  static std::string appKey;

  bool testMode = false;
  std::string AdsKey;  // never logged
  bool _isBannerAvailable = false;
  bool gamePlayReward = false;
  std::string InterstitialAdUnitId, RewardedAdUnitId, BannerAdUnitId, AppOpenAdUnitId;
  bool isBannerShowing = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  std::vector<eng::Ref<eng::GameObject>> objToTurnOnConsent;
  eng::Ref<AdsStartup> m_ads;
  bool useAmazon = false;
  std::string amazonAppId;
  std::string AMAZON_VIDEO_INTER_SLOT_ID, AMAZON_VIDEO_REWARDED_SLOT_ID, AMAZON_BANNER_SLOT_ID;
  bool IsFirstLoad = true;
  bool IsFirstLoadRewarded = true;
  // The receivers by code: 2 coins offer, 3 double-coins offer, 4 revive offer, 5 special
  // offer, 6 level retry; 1 and any other code have none.
  std::vector<RewardReceiver> rewardReceivers = DefaultRewardReceivers();

  static std::vector<RewardReceiver> DefaultRewardReceivers();
  // The delay before load retry number `attempt` (1 for the first): 2, 4, 8, 16, 32, then 64 s.
  static float RetryDelay(int attempt);

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void Initlize();
  void showInterstitialAd();
  void LoadInterstitial();
  void showRewardedVideoAd();
  void LoadRewardedAd();
  void showBannerAd();
  void hideBannerAd();
  void destroyBannerAd();
  void ShowAdIfReady();
  void LoadAppOpen();
  // A rewarded video shown by this manager is on screen (shown, not yet hidden or failed).
  bool IsRewardedVideoShowing() const { return rewardedShowing_; }

 private:
  using Unit = const std::string&;
  void OnSdkInitialized();
  void CreateBanner();
  void RequestInterstitialBid();
  void RequestRewardedBid();
  // A header bid whose result (response or error) rides on the format's next load; `then`
  // creates the banner or loads the full-screen ad.
  void RequestBid(eng::BidKind kind, int width, int height, eng::AdFormat format, const std::string& slot,
                  void (BrenxAdsManager::*then)());
  void AttachBid(eng::AdFormat format, const std::string& adUnit, bool success, std::any result);

  // The load, retry, show and reload cycle that interstitials and rewarded videos share.
  struct Cycle;
  static const Cycle kInterstitial, kRewarded;

  // Subscribes `handler(manager, event arguments...)` to see only events of the unit this
  // manager uses for the format.
  template <class F, class... A>
  void Subscribe(eng::AdFormat format, eng::Signal<Unit, A...>& signal, F handler);
  void SubscribeCycle(const Cycle& cycle);
  const std::string& UnitOf(eng::AdFormat format) const;

  void OnLoaded(const Cycle& cycle);
  void OnLoadFailed(const Cycle& cycle, const eng::AdErrorInfo& error);
  void OnDisplayFailed(const Cycle& cycle, const eng::AdErrorInfo& error);
  void OnHidden(const Cycle& cycle);
  void OnRevenuePaid(const char* line, const eng::AdInfo& info);
  void OnAdReceivedRewardEvent();
  void DeliverReward(int code);
  void OnAppOpenHidden();

  bool initlized_ = false;
  bool bannerHandlersSubscribed_ = false;
  // Full-screen ads shown by this manager and not yet hidden.
  bool interstitialShowing_ = false, rewardedShowing_ = false, appOpenShowing_ = false;
  // The rewarded video shown last has neither paid nor failed to display: its reward is owed,
  // also when it arrives after the hidden event, as some networks deliver it. One payment per
  // video; a reward without a shown video since the last payment is ignored.
  enum class LastRewarded { NoneShown, Owed, Paid, FailedToDisplay } lastRewarded_ = LastRewarded::NoneShown;
};
