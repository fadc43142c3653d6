#pragma once
// A fresh engine with fast ad stand-ins, a fresh game state and a captured log, and the ad
// mediation manager set up as a layout would.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/BrenxAdsManager.hpp"
#include "platform/appservices/ServiceHost.hpp"
#include "platform/engine/Log.hpp"
#include "state/GameManager.hpp"
#include "state/SaveData.hpp"
#include "support/TestEngine.hpp"

namespace adstest {

inline constexpr const char* kFastAds =
    "mediation.initLatency=0.1,interstitial.latency=0.2,rewarded.latency=0.2,banner.latency=0.2,"
    "appopen.latency=0.2,interstitial.duration=1,rewarded.duration=1,appopen.duration=1,"
    "interstitial.closeDelay=0.5,appopen.closeDelay=0.5,bidding.latency=0.1";

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    GameManager::Instance() = GameManager();
    SaveData::Instance = std::make_shared<SaveData>();
    EXPECT_EQ(host.Configure(kFastAds), "");
  }

  void Configure(const std::string& options) { EXPECT_EQ(host.Configure(options), ""); }
  void Run(double seconds, float dt = 0.05f) { fx.engine->RunFrames(int(seconds / dt + 0.5), dt); }
  // The remote-configuration default of the interstitial switch, as the app services register it.
  void RegisterRemoteDefaults() {
    eng::RemoteConfig().SetDefaultsAsync({{"RQV207_interstitials", true}});
    EXPECT_TRUE(host.appServices().WaitIdle(5));
  }
  // Fetches and activates a server value for the interstitial switch.
  void ServeInterstitials(bool on) {
    std::string file = fx.data.file("remote.json");
    eng::WriteFileAtomic(file, nlohmann::json({{"RQV207_interstitials", on}}).dump());
    Configure(nlohmann::json({{"remoteConfig.source", file}}).dump());
    eng::RemoteConfig().FetchAsync(0, [](const eng::ServiceTask&) {});
    eng::RemoteConfig().ActivateAsync([](const eng::ServiceTask&, bool) {});
    EXPECT_TRUE(host.appServices().WaitIdle(5));
  }

  // A manager with a key and the four ad units, set up before it wakes.
  BrenxAdsManager& AddManager(const std::function<void(BrenxAdsManager&)>& setup = {}) {
    eng::GameObject* g = eng::GameObject::Create("AdsManager");
    g->SetActive(false);
    auto* m = g->AddComponent<BrenxAdsManager>();
    m->AdsKey = "sk-secret-123";
    m->InterstitialAdUnitId = "inter-unit";
    m->RewardedAdUnitId = "rewarded-unit";
    m->BannerAdUnitId = "banner-unit";
    m->AppOpenAdUnitId = "appopen-unit";
    m->amazonAppId = "amazon-app";
    m->AMAZON_BANNER_SLOT_ID = "slot-banner";
    m->AMAZON_VIDEO_INTER_SLOT_ID = "slot-inter";
    m->AMAZON_VIDEO_REWARDED_SLOT_ID = "slot-rewarded";
    if (setup) setup(*m);
    g->SetActive(true);
    return *m;
  }

  test::EngineFixture fx;
  eng::ServiceHost& host = eng::ServiceHost::Get();
  eng::MediationStandIn& sdk = host.mediation();
  eng::LogCapture log;
};

}  // namespace adstest
