/*
 * Drives the ad mediation manager against simulated ad services, from its start through loads,
 * retries, shows, rewards and revenue records to a scene change. A test sets the simulation's
 * behaviour with Configure, creates the manager with AddManager, moves game time on with Run, and
 * then checks the captured log, the simulated SDK's counters and the manager's public state.
 * Settings have to be in place before the load or show they are meant to affect. Loads take
 * simulated time, so frames must run before an ad can be shown.
 */
#include "ads/BrenxAdsManager.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "ads/AdsStartup.hpp"
#include "ads/AdsTestSupport.hpp"
#include "platform/ads/AttributionStandIn.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"

namespace {

using eng::AdFormat;

// Reward receivers as the offers and the level controller will be.
class AdsTestCoinsReceiver : public eng::Component {
 public:
  // A count rather than a flag, so that a reward paid twice is noticed.
  int rewards = 0;
  void RewardedVideoCompleted() { ++rewards; }
};
// A class apart from the coins receiver, so that a reward sent to the wrong receiver shows up in
// the counts.
class AdsTestRetryReceiver : public eng::Component {
 public:
  int retries = 0;
  void RetryRewardedVideo() { ++retries; }
};

}  // namespace

// The class and method names here are the strings that the tests put in `rewardReceivers`.
ENG_COMPONENT(AdsTestCoinsReceiver) { t.op("RewardedVideoCompleted", &AdsTestCoinsReceiver::RewardedVideoCompleted); }
ENG_COMPONENT(AdsTestRetryReceiver) { t.op("RetryRewardedVideo", &AdsTestRetryReceiver::RetryRewardedVideo); }

namespace {

class BrenxAdsManagerTest : public adstest::AdsTest {
 protected:
  // Reads the recorded revenue in file order, one JSON value per line. A file that does not exist
  // gives an empty list; a line that is not JSON throws and fails the test.
  std::vector<nlohmann::json> RevenueLines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(eng::AttributionStandIn::FilePath());
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // Shows the loaded rewarded video and lets it play to its end.
  void WatchRewarded(BrenxAdsManager& m) {
    // A failed ASSERT leaves only this helper; the calling test carries on with its next
    // statement.
    ASSERT_TRUE(sdk.IsReady(AdFormat::Rewarded, "rewarded-unit"));
    m.showRewardedVideoAd();
    // Outlasts the 1 s that the fast settings give a rewarded video.
    Run(1.2);
  }
};

// With `m_ads` set, the manager has to hold the SDK start back until that component reports ready.
TEST_F(BrenxAdsManagerTest, StartsOnTheReadyEventOnceAndNeverLogsTheKey) {
  eng::GameObject* consent = eng::GameObject::Create("ConsentPanel");
  consent->SetActive(false);
  // Kept inactive so that the component added to it cannot wake yet; activating it later is what
  // releases the ready event.
  eng::GameObject* startup = eng::GameObject::Create("Startup");
  startup->SetActive(false);
  auto* ready = startup->AddComponent<AdsStartup>();
  BrenxAdsManager& m = AddManager([&](BrenxAdsManager& b) {
    b.m_ads = ready;
    b.objToTurnOnConsent = {eng::Ref<eng::GameObject>(consent)};
  });
  // The key is copied as the manager wakes inside AddManager, well before the SDK starts.
  EXPECT_EQ(BrenxAdsManager::appKey, "sk-secret-123");
  Run(1.0);
  EXPECT_FALSE(log.Contains("AdSim: SDK initialised")) << "waits for the ready event";
  EXPECT_FALSE(consent->activeSelf());
  startup->SetActive(true);
  Run(1.0);
  EXPECT_TRUE(GameManager::Instance().Initialized) << "the progress loaded first";
  EXPECT_EQ(log.Count("AdSim: SDK initialised"), 1);
  EXPECT_TRUE(consent->activeSelf());
  m.Initlize();
  Run(0.5);
  EXPECT_EQ(log.Count("AdSim: SDK initialised"), 1) << "once per launch";
  EXPECT_TRUE(log.Contains("Brenx Technnologu --> Start() init with key "));
  // Checks every entry, since the key could leak through a line other than the start message.
  for (const eng::LogEntry& e : log.entries()) EXPECT_EQ(e.text.find("sk-secret-123"), std::string::npos) << e.text;
}

// With `m_ads` unset nothing holds the start back. The one cleared identifier must be named in an
// error and its load skipped, while the interstitial and rewarded loads go ahead.
TEST_F(BrenxAdsManagerTest, WithoutAReadyComponentItStartsAtTheEndOfItsStartAndNamesMissingSettings) {
  AddManager([](BrenxAdsManager& b) { b.AppOpenAdUnitId.clear(); });
  Run(0.5);
  EXPECT_TRUE(log.Contains("BrenxAdsManager: 'AppOpenAdUnitId' is not set in the layout", eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("Interstitial loaded"));
  EXPECT_TRUE(log.Contains("Rewarded ad loaded"));
  EXPECT_TRUE(log.Contains("AdSim: load ignored: no ad unit identifier", eng::LogLevel::Warning));
}

TEST_F(BrenxAdsManagerTest, BannerTogglesOnlyOnceLoadedAndHideKeepsTheShowingFlag) {
  BrenxAdsManager& m = AddManager();
  Run(0.5);
  m.showBannerAd();  // nothing loaded yet: only a load
  EXPECT_FALSE(m.isBannerShowing);
  // Long enough for the 0.2 s banner latency, so the load requested above completes.
  Run(0.5);
  EXPECT_TRUE(m._isBannerAvailable);
  EXPECT_FALSE(sdk.bannerVisible("banner-unit")) << "not shown when it arrives";
  const bool expected[] = {true, false, true};  // one, two, three requests after the load
  // Each request flips the banner, starting from hidden, and the flag must follow what is on
  // screen.
  for (bool visible : expected) {
    m.showBannerAd();
    EXPECT_EQ(sdk.bannerVisible("banner-unit"), visible);
    EXPECT_EQ(m.isBannerShowing, visible);
  }
  m.hideBannerAd();
  EXPECT_FALSE(sdk.bannerVisible("banner-unit"));
  EXPECT_TRUE(m.isBannerShowing);
  m.showBannerAd();  // the flag said showing: this request hides
  EXPECT_FALSE(m.isBannerShowing);

  SaveData::Instance->RemoveAds = true;
  // Limits the check below to what the next request logs.
  log.Clear();
  m.showBannerAd();
  EXPECT_FALSE(log.Contains("Banner ad called"));
  EXPECT_FALSE(m.isBannerShowing);
  m.destroyBannerAd();
  EXPECT_FALSE(m._isBannerAvailable);
}

// The wait doubles from 2 s after each failure and stops growing at 64 s; a successful load sets
// it back to 2 s.
TEST_F(BrenxAdsManagerTest, FailedLoadsRetryAfter2To64SecondsOfGameTimeUntilOneSucceeds) {
  struct Case {
    AdFormat format;
    int fails;
    std::vector<double> delays;
    const char* line;
  } cases[] = {
      {AdFormat::Interstitial, 8, {2, 4, 8, 16, 32, 64, 64}, "Interstitial failed to load with error code: NoFill"},
      {AdFormat::Rewarded, 3, {2, 4}, "Rewarded ad failed to load with error code: NoFill"},
  };
  // Zero latency makes the time between two failures equal to the retry wait alone. The `fails`
  // settings make the first 8 interstitial and the first 3 rewarded loads fail.
  Configure("interstitial.latency=0,rewarded.latency=0,interstitial.fails=8,rewarded.fails=3");
  std::map<AdFormat, std::vector<double>> failed;
  // Subscribed before the manager exists, so that its very first failure is recorded too.
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded})
    sdk.Events(f).loadFailed.Subscribe(
        [&failed, f](const std::string&, const eng::AdErrorInfo&) { failed[f].push_back(eng::Time::time()); });
  BrenxAdsManager& m = AddManager();
  // The seven waits between eight failures add up to 190 s, and the load that succeeds comes
  // another 64 s later, at about 254 s.
  Run(260);
  for (const Case& c : cases) {
    const std::vector<double>& t = failed[c.format];
    ASSERT_EQ(int(t.size()), c.fails) << eng::EnumName(c.format);
    // Eight failures have seven gaps between them, hence the `i + 1`. The tolerance of 0.11 s
    // allows for about two frames of 0.05 s.
    for (size_t i = 0; i + 1 < t.size(); ++i)
      EXPECT_NEAR(t[i + 1] - t[i], c.delays[i], 0.11) << eng::EnumName(c.format) << " " << i;
    EXPECT_EQ(log.Count(c.line), c.fails);
  }
  EXPECT_EQ(m.interstitialRetryAttempt, 0) << "a successful load resets the count";
  EXPECT_EQ(m.rewardedRetryAttempt, 0);

  // After the reset the next failure waits 2 s again, on game time only.
  Configure("rewarded.fill=0");
  failed.clear();
  // The video loaded earlier still plays; it is the reload after its dismissal that now fails.
  WatchRewarded(m);
  Run(0.2);
  ASSERT_EQ(failed[AdFormat::Rewarded].size(), 1u);
  // Frames go on but game time stands still, so a retry that is due in 2 s must not come during
  // 200 frames.
  eng::Time::SetTimeScale(0);
  Run(10);
  EXPECT_EQ(failed[AdFormat::Rewarded].size(), 1u) << "a stopped game does not retry";
  eng::Time::SetTimeScale(1);
  Run(2.1);
  ASSERT_EQ(failed[AdFormat::Rewarded].size(), 2u);
  EXPECT_NEAR(failed[AdFormat::Rewarded][1] - failed[AdFormat::Rewarded][0], 2.0, 0.11);
}

// Closes one gate after another: no registered default, ads removed, a server value of false. Only
// with all of them open may the ad appear.
TEST_F(BrenxAdsManagerTest, InterstitialsAreGatedByRemoveAdsAndTheRemoteSwitch) {
  BrenxAdsManager& m = AddManager();
  Run(0.5);
  ASSERT_TRUE(sdk.IsReady(AdFormat::Interstitial, "inter-unit"));
  m.showInterstitialAd();
  EXPECT_FALSE(sdk.fullScreenShowing()) << "no default registered: the switch reads false";

  // Registered first, so that the removed ads are the only thing blocking the next request.
  RegisterRemoteDefaults();
  SaveData::Instance->RemoveAds = true;
  // Taken before both blocked requests, so the comparison further down covers the two together.
  int loads = sdk.loadRequests(AdFormat::Interstitial);
  m.showInterstitialAd();
  EXPECT_FALSE(sdk.fullScreenShowing());
  SaveData::Instance->RemoveAds = false;
  ServeInterstitials(false);
  m.showInterstitialAd();
  EXPECT_FALSE(sdk.fullScreenShowing());
  EXPECT_EQ(sdk.loadRequests(AdFormat::Interstitial), loads) << "a gated request loads nothing either";

  ServeInterstitials(true);
  m.showInterstitialAd();
  EXPECT_TRUE(sdk.fullScreenShowing());
  Run(1.2);
  EXPECT_TRUE(log.Contains("Interstitial dismissed"));
  EXPECT_EQ(sdk.loadRequests(AdFormat::Interstitial), loads + 1) << "dismissal reloads";
}

// The stored code selects the receiver: 2 pays the coins receiver and 6 the retry receiver. Codes
// 1 and 9 have no table entry and pay nobody, while 3 names a class with no component in the
// scene, so its reward is dropped with a message.
TEST_F(BrenxAdsManagerTest, RewardsGoToTheFirstActiveReceiverOfTheirCode) {
  struct Case {
    int code;
    int coins, retries;
    bool dropped;
  } cases[] = {{2, 1, 0, false}, {6, 0, 1, false}, {1, 0, 0, false}, {9, 0, 0, false}, {3, 0, 0, true}};
  BrenxAdsManager& m = AddManager([](BrenxAdsManager& b) {
    b.rewardReceivers = {{2, "AdsTestCoinsReceiver", "RewardedVideoCompleted"},
                         {3, "AdsTestMissingReceiver", "RewardedVideoCompleted"},
                         {6, "AdsTestRetryReceiver", "RetryRewardedVideo"}};
  });
  // Created ahead of the active offer, so a search that ignored activity would meet this one first
  // in creation order.
  eng::GameObject* inactive = eng::GameObject::Create("OldOffer");
  auto* sleeping = inactive->AddComponent<AdsTestCoinsReceiver>();
  inactive->SetActive(false);
  auto* coins = eng::GameObject::Create("Offer")->AddComponent<AdsTestCoinsReceiver>();
  auto* retry = eng::GameObject::Create("Controller")->AddComponent<AdsTestRetryReceiver>();
  Run(0.5);
  for (const Case& c : cases) {
    log.Clear();
    // Both counts restart for each code, so the expected numbers are per video and not running
    // totals.
    coins->rewards = retry->retries = 0;
    m.gamePlayReward = false;
    eng::Prefs::SetInt("RewardedVideo", c.code);
    WatchRewarded(m);
    Run(0.3);
    EXPECT_EQ(coins->rewards, c.coins) << c.code;
    EXPECT_EQ(retry->retries, c.retries) << c.code;
    EXPECT_TRUE(m.gamePlayReward) << c.code;
    EXPECT_TRUE(log.Contains("Rewarded ad received reward")) << c.code;
    EXPECT_EQ(log.Contains("BrenxAdsManager: reward for code 3 dropped: no active AdsTestMissingReceiver"), c.dropped);
    EXPECT_EQ(eng::Prefs::GetInt("RewardedVideo"), c.code) << "the key is left as it was";
  }
  EXPECT_EQ(sleeping->rewards, 0);

  // The retry receiver gone (no level loaded): its reward is dropped.
  eng::Engine::Get().Destroy(&retry->gameObject());
  eng::Prefs::SetInt("RewardedVideo", 6);
  log.Clear();
  WatchRewarded(m);
  EXPECT_TRUE(log.Contains("BrenxAdsManager: reward for code 6 dropped: no active AdsTestRetryReceiver"));
  EXPECT_TRUE(log.Contains("Rewarded ad received reward"));
}

// A reward belongs to the video shown last until that video has paid once or failed to display,
// whether it comes before the video's hidden event or after it.
class RewardOrderTest : public BrenxAdsManagerTest, public ::testing::WithParamInterface<bool> {};

// Runs once for each order of the two events. A reward before any show is refused, the shown video
// pays once, and a second reward for the same video is refused.
TEST_P(RewardOrderTest, ARewardPaysOnceForTheVideoShownLast) {
  const bool afterHidden = GetParam();
  if (afterHidden) Configure("rewarded.rewardAfterHidden=true");
  BrenxAdsManager& m = AddManager([](BrenxAdsManager& b) {
    b.rewardReceivers = {{2, "AdsTestCoinsReceiver", "RewardedVideoCompleted"}};
  });
  auto* coins = eng::GameObject::Create("Offer")->AddComponent<AdsTestCoinsReceiver>();
  Run(0.5);
  eng::Prefs::SetInt("RewardedVideo", 2);
  eng::AdEvents& rewarded = sdk.Events(AdFormat::Rewarded);
  // Raised by hand, as the simulated SDK pays only for a video that was shown.
  rewarded.rewardReceived.Raise("rewarded-unit", eng::AdReward{"coins", 1}, eng::AdInfo{});
  EXPECT_TRUE(log.Contains("BrenxAdsManager: reward ignored: no rewarded video was shown", eng::LogLevel::Warning));
  EXPECT_EQ(coins->rewards, 0);

  log.Clear();
  WatchRewarded(m);
  Run(0.2);
  ASSERT_EQ(coins->rewards, 1);
  // Index of the first entry with exactly this text. A missing line gives the size of the log,
  // which would sort it behind all others.
  auto at = [&](const char* line) {
    auto& e = log.entries();
    return std::find_if(e.begin(), e.end(), [&](const eng::LogEntry& x) { return x.text == line; }) - e.begin();
  };
  // Comparing with the parameter tests both directions: dismissal has to come first in one case
  // and second in the other.
  EXPECT_EQ(at("Rewarded ad dismissed") < at("Rewarded ad received reward"), afterHidden);
  rewarded.rewardReceived.Raise("rewarded-unit", eng::AdReward{"coins", 1}, eng::AdInfo{});
  EXPECT_EQ(coins->rewards, 1);
  EXPECT_TRUE(log.Contains("BrenxAdsManager: reward ignored: this video has paid its reward already",
                           eng::LogLevel::Warning));
}

INSTANTIATE_TEST_SUITE_P(HiddenEvent, RewardOrderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "RewardAfterHidden" : "RewardBeforeHidden"; });

// A failed display must end the claim to a reward, so the event raised by hand afterwards pays
// nothing. Interstitial events are refused as well, first for a foreign unit, then for the right
// unit while none is showing.
TEST_F(BrenxAdsManagerTest, AVideoThatFailedToDisplayOwesNoRewardAndEventsOfOtherUnitsAreIgnored) {
  Configure("rewarded.displayFail=1");
  BrenxAdsManager& m = AddManager([](BrenxAdsManager& b) {
    b.rewardReceivers = {{2, "AdsTestCoinsReceiver", "RewardedVideoCompleted"}};
  });
  auto* coins = eng::GameObject::Create("Offer")->AddComponent<AdsTestCoinsReceiver>();
  Run(0.5);
  eng::Prefs::SetInt("RewardedVideo", 2);
  m.showRewardedVideoAd();
  Run(0.1);
  EXPECT_TRUE(log.Contains("Rewarded ad failed to display with error code: AdDisplayFailed"));
  EXPECT_FALSE(m.IsRewardedVideoShowing());
  sdk.Events(AdFormat::Rewarded).rewardReceived.Raise("rewarded-unit", eng::AdReward{"coins", 1}, eng::AdInfo{});
  EXPECT_EQ(coins->rewards, 0);
  EXPECT_TRUE(log.Contains("BrenxAdsManager: reward ignored: the last rewarded video failed to display",
                           eng::LogLevel::Warning));
  sdk.Events(AdFormat::Interstitial).hidden.Raise("someone-elses-unit", eng::AdInfo{});
  EXPECT_TRUE(log.Contains("BrenxAdsManager: Interstitial event for ad unit 'someone-elses-unit' ignored: no ad "
                           "of that unit is loaded here",
                           eng::LogLevel::Warning));
  sdk.Events(AdFormat::Interstitial).hidden.Raise("inter-unit", eng::AdInfo{});
  EXPECT_TRUE(log.Contains("BrenxAdsManager: Interstitial hidden event ignored: none is showing", eng::LogLevel::Warning));
  EXPECT_FALSE(log.Contains("Interstitial dismissed"));
}

TEST_F(BrenxAdsManagerTest, WithHeaderBiddingEveryPaidImpressionIsRecordedOnce) {
  // The bids answer before the SDK is ready, so the first loads carry them, and they outbid the rest.
  Configure("bidding.latency=0.05,bidding.price=0.05");
  BrenxAdsManager& m = AddManager([](BrenxAdsManager& b) { b.useAmazon = true; });
  // Without the default the remote switch reads false and the interstitial below would not show.
  RegisterRemoteDefaults();
  Run(0.6);
  // One request for each of the three slots that AddManager sets.
  EXPECT_EQ(host.bidding().requests(), 3);
  m.showBannerAd();
  Run(0.3);
  for (auto [format, unit] : {std::pair{AdFormat::Banner, "banner-unit"}, std::pair{AdFormat::Interstitial, "inter-unit"},
                              std::pair{AdFormat::Rewarded, "rewarded-unit"}})
    EXPECT_EQ(sdk.lastLoadExtras(format, unit).count("amazon_ad_response"), 1u) << unit;
  EXPECT_EQ(log.Count("Banner ad loaded"), 1) << "the handlers are subscribed once though the banner is created twice";
  for (int i = 0; i < 3; ++i) m.showBannerAd();  // shown, hidden, shown: one creative, one impression
  m.showInterstitialAd();
  Run(1.2);
  WatchRewarded(m);
  // Pausing and resuming imitates the player leaving the app and coming back.
  eng::Application::NotifyPause(true);
  eng::Application::NotifyPause(false);  // the app-open ad shows, unreported
  Run(1.2);
  EXPECT_TRUE(log.Contains("Show"));
  std::vector<nlohmann::json> lines = RevenueLines();
  ASSERT_EQ(lines.size(), 3u);
  std::vector<std::string> units;
  for (auto& l : lines) {
    units.push_back(l["adUnit"]);
    EXPECT_EQ(l["source"], "applovin_max_sdk");
    EXPECT_EQ(l["currency"], "USD");
    EXPECT_EQ(l["network"], "AmazonBidding");
  }
  // The order matters too: revenue has to be recorded in the order the ads were shown.
  EXPECT_EQ(units, (std::vector<std::string>{"banner-unit", "inter-unit", "rewarded-unit"}));
  EXPECT_EQ(log.Count("Banner ad revenue paid"), 1);
}

TEST_F(BrenxAdsManagerTest, AFailedBidStillAttachesItsErrorAndTheLoadGoesAhead) {
  // Bids fail after 0.05 s, before the SDK is ready at 0.1 s, so the first loads already carry the
  // error.
  Configure("bidding.fill=0,bidding.latency=0.05");
  AddManager([](BrenxAdsManager& b) { b.useAmazon = true; });
  Run(0.6);
  EXPECT_EQ(sdk.lastLoadExtras(AdFormat::Interstitial, "inter-unit").count("amazon_ad_error"), 1u);
  EXPECT_TRUE(log.Contains("Interstitial loaded"));
}

TEST_F(BrenxAdsManagerTest, AppOpenShowsOnReturnToTheForegroundUnlessAdsAreRemoved) {
  Configure("appopen.fill=0");
  BrenxAdsManager& m = AddManager();
  Run(1.0);
  // With 0.1 s for the SDK start and 0.2 s per load, about four failures fit into 1 s; a doubling
  // wait from 2 s would allow just one.
  EXPECT_GE(log.Count("Load Failed AppOpen"), 3) << "app-open failures reload at once";
  Configure("appopen.fill=1");
  // Leaves time for two loads, in case one already under way still fails.
  Run(0.5);
  ASSERT_TRUE(sdk.IsReady(AdFormat::AppOpen, "appopen-unit"));
  // Three conditions are tried on the same loaded ad: returning with ads removed and merely
  // leaving must show nothing; returning with ads allowed must show it.
  SaveData::Instance->RemoveAds = true;
  eng::Application::NotifyPause(false);
  EXPECT_FALSE(sdk.fullScreenShowing());
  SaveData::Instance->RemoveAds = false;
  eng::Application::NotifyPause(true);
  EXPECT_FALSE(sdk.fullScreenShowing());
  eng::Application::NotifyPause(false);
  EXPECT_TRUE(sdk.fullScreenShowing());
  int loads = sdk.loadRequests(AdFormat::AppOpen);
  Run(1.2);
  EXPECT_EQ(sdk.loadRequests(AdFormat::AppOpen), loads + 1) << "hidden reloads";
  (void)m;
}

TEST_F(BrenxAdsManagerTest, DisplayFailureReloadsAndLeavesTheRetryCountAlone) {
  Configure("interstitial.displayFail=1");
  BrenxAdsManager& m = AddManager();
  RegisterRemoteDefaults();
  Run(0.5);
  // A value other than 0, so that a reset to 0 and a step up to 4 would both be noticed.
  m.interstitialRetryAttempt = 3;
  int loads = sdk.loadRequests(AdFormat::Interstitial);
  m.showInterstitialAd();
  // One frame is enough for the failure but shorter than the 0.2 s reload, whose success would
  // reset the count to 0.
  Run(0.05);
  EXPECT_TRUE(log.Contains("Interstitial failed to display with error code: AdDisplayFailed"));
  EXPECT_EQ(sdk.loadRequests(AdFormat::Interstitial), loads + 1);
  EXPECT_EQ(m.interstitialRetryAttempt, 3);
}

// The second manager wakes while the first holds `instance`, so it must give way, and the first
// has to outlive the change of scene.
TEST_F(BrenxAdsManagerTest, TheFirstManagerSurvivesSceneLoadsAndALaterOneRemovesItself) {
  BrenxAdsManager& first = AddManager();
  BrenxAdsManager& second = AddManager([](BrenxAdsManager& b) { b.AdsKey = "other-key"; });
  EXPECT_EQ(BrenxAdsManager::appKey, "other-key") << "copied even by the discarded one";
  EXPECT_FALSE(second.alive());
  EXPECT_EQ(BrenxAdsManager::instance.get(), &first);
  eng::SceneManager::LoadScene("MainMenu");
  Run(0.2);
  EXPECT_EQ(BrenxAdsManager::instance.get(), &first);
}

}  // namespace
