#include "platform/ads/MediationStandIn.hpp"

#include <gtest/gtest.h>

#include "platform/ads/HeaderBiddingSdk.hpp"
#include "platform/appservices/ServiceHost.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Time.hpp"
#include "support/TestEngine.hpp"
#include "support/TestPaths.hpp"

namespace {

using eng::AdFormat;

// Every event of every format, as "format event unit [detail]" lines.
class MediationStandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Configure returns an empty string when it accepts the settings, so a misspelt one stops the
    // test here. Times are chosen to fall between frame counts: a load takes 0.5 s, and tests wait
    // 0.6 s for it.
    ASSERT_EQ(host.Configure("mediation.initLatency=0,interstitial.latency=0.5,rewarded.latency=0.5,"
                             "banner.latency=0.5,appopen.latency=0.5,interstitial.duration=2,"
                             "interstitial.closeDelay=1,rewarded.duration=3,rewarded.closeDelay=0"),
              "");
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::AppOpen}) {
      // Captured by value in each handler, because this string ends with its loop pass while the
      // handlers run much later.
      std::string n = eng::EnumName(f);
      eng::AdEvents& e = sdk.Events(f);
      e.loaded.Subscribe([this, n](const std::string& u, const eng::AdInfo& i) { Note(n + " loaded " + u + " " + i.networkName); });
      e.loadFailed.Subscribe([this, n](const std::string& u, const eng::AdErrorInfo& e) { Note(n + " loadFailed " + u + " " + e.CodeName()); });
      e.displayed.Subscribe([this, n](const std::string& u, const eng::AdInfo&) { Note(n + " displayed " + u); });
      e.displayFailed.Subscribe([this, n](const std::string& u, const eng::AdErrorInfo& e, const eng::AdInfo&) {
        Note(n + " displayFailed " + u + " " + e.CodeName());
      });
      e.clicked.Subscribe([this, n](const std::string& u, const eng::AdInfo&) { Note(n + " clicked " + u); });
      e.hidden.Subscribe([this, n](const std::string& u, const eng::AdInfo&) { Note(n + " hidden " + u); });
      e.revenuePaid.Subscribe([this, n](const std::string& u, const eng::AdInfo&) { Note(n + " revenuePaid " + u); });
      e.rewardReceived.Subscribe([this, n](const std::string& u, const eng::AdReward&, const eng::AdInfo&) {
        Note(n + " reward " + u);
      });
    }
    sdk.SetSdkKey("secret-key");
    sdk.InitializeSdk();
    // With no initialisation latency, one frame is enough to make the SDK ready.
    Run(0.05);
  }
  void Note(const std::string& line) { events.push_back(line); }
  // Turns seconds into frames of 0.05 s. Adding 0.5 rounds to the nearest count, as the cast alone
  // would cut a quotient just under 12 down to 11. Run(0.6) gives 12 frames and Run(0.05) gives 1.
  void Run(double seconds) { fx.engine->RunFrames(int(seconds / 0.05 + 0.5), 0.05f); }
  bool Saw(const std::string& line) const { return std::count(events.begin(), events.end(), line) > 0; }
  int Count(const std::string& line) const { return int(std::count(events.begin(), events.end(), line)); }

  // Built first, so that the host and SDK references below are taken with the engine running.
  test::EngineFixture fx;
  eng::ServiceHost& host = eng::ServiceHost::Get();
  eng::MediationStandIn& sdk = host.mediation();
  std::vector<std::string> events;
};

TEST_F(MediationStandInTest, LoadTakesRealTimeAndShowPlaysThenClosesByItselfWhenHeadless) {
  sdk.Load(AdFormat::Interstitial, "inter");
  // 0.4 s is short of the 0.5 s latency; the next 0.2 s take the load past it.
  Run(0.4);
  EXPECT_FALSE(sdk.IsReady(AdFormat::Interstitial, "inter"));
  Run(0.2);
  EXPECT_TRUE(sdk.IsReady(AdFormat::Interstitial, "inter"));
  EXPECT_TRUE(Saw("Interstitial loaded inter SimExchange"));

  // Real time, not game time: a stopped game still loads.
  eng::Time::SetTimeScale(0);
  sdk.Load(AdFormat::Rewarded, "rew");
  Run(0.6);
  EXPECT_TRUE(sdk.IsReady(AdFormat::Rewarded, "rew"));
  eng::Time::SetTimeScale(1);

  // Drops the load events, so the exact comparison below sees only what Show causes.
  events.clear();
  sdk.Show(AdFormat::Interstitial, "inter");
  EXPECT_TRUE(events.empty()) << "events come later, never inside the call";
  EXPECT_TRUE(sdk.fullScreenShowing());
  // Show uses up the loaded ad at once, so another Show would need another Load.
  EXPECT_FALSE(sdk.IsReady(AdFormat::Interstitial, "inter"));
  Run(0.05);
  // Both events come in the first frame after Show, and displayed must come before revenuePaid.
  EXPECT_EQ(events, (std::vector<std::string>{"Interstitial displayed inter", "Interstitial revenuePaid inter"}));
  // Takes the ad past its 2 s duration. Nothing calls CloseFullScreen here, so it has to close by
  // itself.
  Run(2.2);
  EXPECT_FALSE(sdk.fullScreenShowing());
  EXPECT_TRUE(Saw("Interstitial hidden inter"));
}

TEST_F(MediationStandInTest, ForcedFailuresUseTheConfiguredCodeAndAFullScreenShowsOneAtATime) {
  // fails=2 makes the first two loads fail and lets the third through, which is why the loop runs
  // three times. With appopen.fill=0 no app open ad ever loads.
  ASSERT_EQ(host.Configure("interstitial.fails=2,interstitial.error=NetworkTimeout,appopen.fill=0,appopen.error=777"), "");
  for (int i = 0; i < 3; ++i) {
    sdk.Load(AdFormat::Interstitial, "inter");
    Run(0.6);
  }
  EXPECT_EQ(Count("Interstitial loadFailed inter NetworkTimeout"), 2);
  EXPECT_TRUE(Saw("Interstitial loaded inter SimExchange"));
  sdk.Load(AdFormat::AppOpen, "open");
  Run(0.6);
  EXPECT_TRUE(Saw("AppOpen loadFailed open 777")) << "a code without a name shows its number";

  // Nothing was loaded for this unit, so Show must answer with a displayFailed event instead of
  // staying silent.
  sdk.Show(AdFormat::AppOpen, "open");
  Run(0.05);
  EXPECT_TRUE(Saw("AppOpen displayFailed open FullscreenAdNotReady"));
  sdk.Show(AdFormat::Interstitial, "inter");
  // Loading is allowed while the interstitial is on screen. It plays for 2 s, so after 0.6 s it is
  // still up, and only showing the second ad is refused.
  sdk.Load(AdFormat::Rewarded, "rew");
  Run(0.6);
  sdk.Show(AdFormat::Rewarded, "rew");
  Run(0.05);
  EXPECT_TRUE(Saw("Rewarded displayFailed rew FullscreenAdAlreadyShowing"));
}

TEST_F(MediationStandInTest, RewardedPaysOnlyWhenWatchedToTheEnd) {
  sdk.Load(AdFormat::Rewarded, "rew");
  Run(0.6);
  sdk.Show(AdFormat::Rewarded, "rew");
  // 1 s into a video of 3 s. Its close delay is 0, so the close is accepted this early.
  Run(1.0);
  sdk.CloseFullScreen();  // early: the close button is offered, the reward is lost
  Run(0.1);
  EXPECT_TRUE(Saw("Rewarded hidden rew"));
  EXPECT_FALSE(Saw("Rewarded reward rew"));

  sdk.Load(AdFormat::Rewarded, "rew");
  Run(0.6);
  sdk.Show(AdFormat::Rewarded, "rew");
  // Past the full 3 s, so the reward is paid and the ad closes by itself. Two hidden events in all
  // are the early close and this one.
  Run(3.2);
  EXPECT_EQ(Count("Rewarded reward rew"), 1);
  EXPECT_EQ(Count("Rewarded hidden rew"), 2);
}

TEST_F(MediationStandInTest, InterstitialOffersItsCloseButtonAfterItsDelay) {
  sdk.Load(AdFormat::Interstitial, "inter");
  Run(0.6);
  sdk.Show(AdFormat::Interstitial, "inter");
  // Half of the 1 s close delay, so the close call that follows must have no effect.
  Run(0.5);
  sdk.CloseFullScreen();
  EXPECT_TRUE(sdk.fullScreenShowing());
  // Now 1.1 s in: after the close delay but before the 2 s end, so it is the call that closes the
  // ad and not its running out.
  Run(0.6);
  sdk.ClickFullScreen();
  sdk.CloseFullScreen();
  EXPECT_FALSE(sdk.fullScreenShowing());
  // The showing state changes within CloseFullScreen, but the clicked and hidden events need a
  // frame to arrive.
  Run(0.05);
  EXPECT_TRUE(Saw("Interstitial clicked inter"));
  EXPECT_TRUE(Saw("Interstitial hidden inter"));
}

TEST_F(MediationStandInTest, BannerIsCreatedHiddenAndPaysOncePerLoadedCreative) {
  sdk.CreateBanner("ban", eng::BannerPosition::TopCenter);
  sdk.ShowBanner("ban");
  EXPECT_FALSE(sdk.bannerVisible("ban")) << "nothing to show before a load";
  // Takes back the ShowBanner above, so that the load finishes for a hidden banner and must leave
  // it hidden.
  sdk.HideBanner("ban");
  sdk.LoadBanner("ban");
  Run(0.6);
  EXPECT_TRUE(Saw("Banner loaded ban SimExchange"));
  EXPECT_FALSE(sdk.bannerVisible("ban"));
  // Showing the same creative three times must pay once: revenue belongs to the loaded creative
  // and not to each showing.
  for (int i = 0; i < 3; ++i) {
    sdk.ShowBanner("ban");
    Run(0.05);
    sdk.HideBanner("ban");
  }
  EXPECT_EQ(Count("Banner revenuePaid ban"), 1);
  sdk.ShowBanner("ban");
  sdk.LoadBanner("ban");  // a fresh creative while visible is a new impression
  Run(0.6);
  EXPECT_TRUE(sdk.bannerVisible("ban"));
  EXPECT_EQ(Count("Banner revenuePaid ban"), 2);
  sdk.DestroyBanner("ban");
  EXPECT_FALSE(sdk.bannerVisible("ban"));
}

TEST_F(MediationStandInTest, TheNextLoadCarriesTheExtraParametersAndAWinningBidServesIt) {
  // The bid response is attached to the unit before its load. The loaded event then names the
  // bidder's network and not the usual SimExchange.
  sdk.SetLocalExtraParameter(AdFormat::Interstitial, "inter", "amazon_ad_response",
                             eng::BidResponse{"slot", 320, 480, 0.5});
  sdk.Load(AdFormat::Interstitial, "inter");
  Run(0.6);
  EXPECT_EQ(sdk.lastLoadExtras(AdFormat::Interstitial, "inter").count("amazon_ad_response"), 1u);
  EXPECT_TRUE(Saw("Interstitial loaded inter AmazonBidding"));
  sdk.Show(AdFormat::Interstitial, "inter");
  // Outlasts the 2 s ad, so it has closed before the unit is loaded again.
  Run(2.1);
  sdk.Load(AdFormat::Interstitial, "inter");
  EXPECT_TRUE(sdk.lastLoadExtras(AdFormat::Interstitial, "inter").empty()) << "one load carries it";
}

TEST(MediationStandInStartTest, RequestsBeforeInitialisationAndAMissingKeyAreRefusedWithAReason) {
  test::EngineFixture fx;
  eng::LogCapture log;
  eng::MediationStandIn& sdk = eng::ServiceHost::Get().mediation();
  sdk.Load(AdFormat::Interstitial, "inter");
  EXPECT_TRUE(log.Contains("AdSim: load ignored: the SDK has not been initialised", eng::LogLevel::Warning));
  // The refusal for want of a key must not block a later attempt: the same call works below once a
  // key is set.
  sdk.InitializeSdk();
  EXPECT_TRUE(log.Contains("AdSim: cannot initialise without an SDK key; no ad will load", eng::LogLevel::Error));
  int raised = 0;
  sdk.initialized.Subscribe([&](const eng::SdkConfiguration&) { ++raised; });
  sdk.SetSdkKey("k");
  sdk.InitializeSdk();
  // A second call while the first is under way must not raise initialized again, hence the count
  // of exactly 1.
  sdk.InitializeSdk();
  // This test sets no initialisation latency of its own, so it waits a generous 30 x 0.05 = 1.5 s.
  fx.engine->RunFrames(30, 0.05f);
  EXPECT_EQ(raised, 1);
  // The SDK is ready by now, so this load is refused for its empty unit alone.
  sdk.Load(AdFormat::Interstitial, "");
  EXPECT_TRUE(log.Contains("AdSim: load ignored: no ad unit identifier", eng::LogLevel::Warning));
}

TEST(MediationStandInSeedTest, FillDecisionsRepeatUnderTheSameSeed) {
  // Runs 24 loads in an engine of its own and returns one character for each, '1' for loaded and
  // '0' for failed. The data directory is new in each call and the engine ends with it, so two
  // runs share only the seed.
  auto pattern = [](std::uint64_t seed) {
    test::TempDir dir;
    eng::EngineOptions o;
    o.assetsDir = STUNTWAY_SOURCE_ASSETS;
    o.dataDir = dir.path();
    o.seed = seed;
    eng::Engine engine(o);
    // With no latency, the answer to a load comes in the single frame run after it, which keeps
    // one character per pass.
    eng::ServiceHost::Get().Configure("mediation.initLatency=0,interstitial.fill=0.5,interstitial.latency=0");
    eng::MediationStandIn& sdk = eng::ServiceHost::Get().mediation();
    std::string out;
    sdk.Events(AdFormat::Interstitial).loaded.Subscribe([&](const std::string&, const eng::AdInfo&) { out += '1'; });
    sdk.Events(AdFormat::Interstitial).loadFailed.Subscribe([&](const std::string&, const eng::AdErrorInfo&) { out += '0'; });
    sdk.SetSdkKey("k");
    sdk.InitializeSdk();
    engine.Frame(0.05f);
    for (int i = 0; i < 24; ++i) {
      sdk.Load(AdFormat::Interstitial, "inter");
      engine.Frame(0.05f);
      if (sdk.IsReady(AdFormat::Interstitial, "inter")) {
        sdk.Show(AdFormat::Interstitial, "inter");
        // Up to 10 s for the shown ad to play out and close, so the next pass begins with nothing
        // on screen and nothing loaded.
        engine.RunFrames(200, 0.05f);
      }
    }
    return out;
  };
  std::string a = pattern(7);
  EXPECT_EQ(a.size(), 24u);
  EXPECT_EQ(a, pattern(7));
  // With a fill of 0.5 both outcomes must turn up. Otherwise two equal strings could just mean
  // that every load went the same way and no chance was involved.
  EXPECT_NE(a.find('0'), std::string::npos);
  EXPECT_NE(a.find('1'), std::string::npos);
}

}  // namespace
