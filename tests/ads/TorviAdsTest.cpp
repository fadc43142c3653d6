/*
 * Checks the legacy ad interface and the static facade that forwards to it. Calls go from
 * Kivo_AdsManager to the TorviAds instance and on to the ads manager, and the tests remove one
 * link at a time to see what still happens. The state they share is the "Ad_Action" count in the
 * preferences, the RemoveAds flag in the save data and the SessionAd flag of the game manager.
 * Results are read from the log and from whether the simulated SDK shows a full-screen ad.
 */
#include "ads/TorviAds.hpp"

#include <gtest/gtest.h>

#include "ads/AdsTestSupport.hpp"
#include "ads/Kivo_AdsManager.hpp"
#include "platform/engine/Prefs.hpp"
#include "support/TestPaths.hpp"

namespace {

using eng::AdFormat;

class TorviAdsTest : public adstest::AdsTest {
 protected:
  TorviAds& AddTorvi() { return *eng::GameObject::Create("TorviAds")->AddComponent<TorviAds>(); }
  // Manager and interface with every format loaded.
  void SetUpAds() {
    manager = &AddManager();
    torvi = &AddTorvi();
    RegisterRemoteDefaults();
    Run(0.5);
    ASSERT_TRUE(sdk.IsReady(AdFormat::Interstitial, "inter-unit"));
  }
  BrenxAdsManager* manager = nullptr;
  TorviAds* torvi = nullptr;
};

TEST_F(TorviAdsTest, EveryFourthAdActionRequestsAnInterstitial) {
  SetUpAds();
  // The count returns to 0 on every fourth action, and that is the action that asks for the ad, so
  // ads may appear only at i = 3 and i = 7.
  const int counts[] = {1, 2, 3, 0, 1, 2, 3, 0};
  int shown = 0;
  for (int i = 0; i < 8; ++i) {
    torvi->initialize(true);
    EXPECT_EQ(eng::Prefs::GetInt("Ad_Action"), counts[i]) << "action " << i + 1;
    if (sdk.fullScreenShowing()) {
      ++shown;
      EXPECT_TRUE(i == 3 || i == 7) << "action " << i + 1;
      // The ad must be gone and the next one loaded before the loop goes on, or the following
      // actions would still see this one showing.
      Run(1.5);  // plays, closes, reloads
    }
  }
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(log.Count("|------------------- Show Interstitial Ad ---------------------|"), 2);
}

TEST_F(TorviAdsTest, RemoveAdsStopsCountingAndBannersButNotRewardedVideos) {
  SetUpAds();
  torvi->initialize(true);
  SaveData::Instance->RemoveAds = true;
  // Five counted calls would take the count from 1 through 2, 3, 0 and 1 to 2, so finding 1
  // afterwards shows that none was counted.
  for (int i = 0; i < 5; ++i) Kivo_AdsManager::InitializeAds();
  EXPECT_EQ(eng::Prefs::GetInt("Ad_Action"), 1);
  log.Clear();
  Kivo_AdsManager::ShowBanner(3, "Gameplay");
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
  // The facade drops the call without a trace, while the interface itself logs a refusal and hides
  // the banner.
  torvi->ShowBanner(0);
  EXPECT_TRUE(log.Contains("|-- Can't show banner because ads are removed from this game --|"));
  EXPECT_TRUE(log.Contains("Hide Banner ad called"));
  Kivo_AdsManager::ShowRewardedVideo(2, "Rewarded Video");
  EXPECT_TRUE(log.Contains("Show Ad Called ----------> Sequence ID : 2 | Scene : Rewarded Video"));
  EXPECT_TRUE(sdk.fullScreenShowing());
}

TEST_F(TorviAdsTest, ARemoteSwitchOffStillResetsTheCountAndShowsNothing) {
  SetUpAds();
  ServeInterstitials(false);
  for (int i = 0; i < 4; ++i) torvi->initialize(true);
  // Four actions complete a round, so 0 here is the count after its reset, not a count that never
  // started.
  EXPECT_EQ(eng::Prefs::GetInt("Ad_Action"), 0);
  EXPECT_FALSE(sdk.fullScreenShowing());
}

TEST_F(TorviAdsTest, TheSessionFlagSilencesFacadeBannersOnly) {
  SetUpAds();
  Kivo_AdsManager::ShowBanner(0, "Main Menu");
  EXPECT_TRUE(log.Contains("Show Banner Called ----------> Sequence ID : 0 | Scene : Main Menu"));
  EXPECT_TRUE(log.Contains("Banner ad called"));
  GameManager::Instance().SessionAd = true;
  log.Clear();
  Kivo_AdsManager::ShowBanner(0, "Main Menu");
  EXPECT_TRUE(log.entries().empty());
  Kivo_AdsManager::ShowRewardedVideo(1, "Rewarded Video");
  EXPECT_TRUE(sdk.fullScreenShowing());
}

TEST_F(TorviAdsTest, WithoutAnInterfaceEveryFacadeCallWarnsAndDoesNothing) {
  AddManager();
  Run(0.5);
  const std::function<void()> calls[] = {
      [] { Kivo_AdsManager::InitializeAds(); }, [] { Kivo_AdsManager::ShowBanner(0, "Main Menu"); },
      [] { Kivo_AdsManager::ShowRewardedVideo(0, "Rewarded Video"); }, [] { Kivo_AdsManager::HideBanner(); },
      [] { Kivo_AdsManager::RemoveAdvertisements(); }};
  for (auto& call : calls) {
    log.Clear();
    call();
    // Exactly one entry per call: the warning appears once and nothing further down the chain logs
    // anything.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.Contains("Torvi Ads Instance Not Found !", eng::LogLevel::Warning));
  }
  EXPECT_EQ(eng::Prefs::GetInt("Ad_Action"), 0);
  EXPECT_FALSE(sdk.fullScreenShowing());
}

TEST_F(TorviAdsTest, ForwardsDoNothingWithoutAManagerAndTheInstanceIsFoundInTheScene) {
  eng::GameObject* g = eng::GameObject::Create("Legacy");
  // The component is added while its object is inactive and the static pointer is cleared both
  // before and after activation, so Instance() can succeed only by searching the scene.
  g->SetActive(false);
  auto* t = g->AddComponent<TorviAds>();
  TorviAds::_instance = nullptr;
  g->SetActive(true);
  TorviAds::_instance = nullptr;  // as if it had not registered
  ASSERT_EQ(TorviAds::Instance(), t);
  for (int i = 0; i < 4; ++i) t->initialize(true);  // no manager: the request goes nowhere
  t->ShowBanner(1);
  t->ShowRewardedVideo(1);
  t->HideBanner();
  // Without a manager to ask, both availability questions are answered with true.
  EXPECT_TRUE(t->IsRewardedVideoAvailable(0));
  EXPECT_TRUE(t->IsInterstitialAvailable(0));
  EXPECT_EQ(eng::Prefs::GetInt("Ad_Action"), 0);
  AddTorvi();
  Run(0.1);
  EXPECT_EQ(TorviAds::Instance(), t) << "a later interface removes itself";
}

TEST_F(TorviAdsTest, TheCompletedEventReachesItsSubscribersUntilTheyLeave) {
  AddTorvi();
  int raised = 0;
  int id = TorviAds::onRewardedVideoAdCompletedEvent.Subscribe([&] { ++raised; });
  TorviAds::Instance()->onRewardedVideoAdCompleted("done");
  TorviAds::onRewardedVideoAdCompletedEvent.Unsubscribe(id);
  TorviAds::Instance()->onRewardedVideoAdCompleted("done");
  EXPECT_EQ(raised, 1);
}

// A plain TEST without the fixture, because it builds and destroys an engine for each run itself.
TEST(TorviAdsRestartTest, ThePacerCountSurvivesARestart) {
  test::TempDir data;
  for (int run = 0; run < 2; ++run) {
    eng::EngineOptions o;
    o.assetsDir = STUNTWAY_SOURCE_ASSETS;
    // Both runs share this directory while SaveData is made anew, so the count can survive only
    // through the stored preferences.
    o.dataDir = data.path();
    eng::Engine engine(o);
    SaveData::Instance = std::make_shared<SaveData>();
    auto* t = eng::GameObject::Create("TorviAds")->AddComponent<TorviAds>();
    t->initialize(true);
    t->initialize(true);
    engine.Frame(0.02f);
    // The first run counts 1, 2. The second goes on from 2 to 3 and wraps to 0; without the stored
    // count it would end at 2 again.
    EXPECT_EQ(eng::Prefs::GetInt("Ad_Action"), run == 0 ? 2 : 0) << "run " << run;
  }
}

}  // namespace
