// The stand-ins' panels on screen, worked through the UI's event system as a player would.
#include <gtest/gtest.h>

#include "platform/appservices/ServiceHost.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiDriver.hpp"
#include "support/TestEngine.hpp"

namespace {

using eng::AdFormat;
using eng::UiDriver;

// Sets up the SDK and counts what it reports, so each test can set the panels a player sees
// against the events the game receives.
class AdPanelsTest : public ::testing::Test {
 protected:
  AdPanelsTest() {
    // Initialising takes no time, so two frames are enough for it, and each load takes 0.1 s,
    // which the 12 frames in Load outlast. The interstitial's close button is due 1 s after it
    // appears.
    host.Configure("mediation.initLatency=0,interstitial.latency=0.1,rewarded.latency=0.1,banner.latency=0.1,"
                   "interstitial.duration=3,interstitial.closeDelay=1,rewarded.duration=5");
    sdk.SetSdkKey("k");
    sdk.InitializeSdk();
    UiDriver::Frame(2);
    // The vector keeps order and repeats, so comparing it with a one-element list also proves that
    // hidden was raised just once. Within the lambda, hidden means the fixture's vector and not
    // the event of that name.
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded})
      sdk.Events(f).hidden.Subscribe([this, f](const std::string&, const eng::AdInfo&) { hidden.push_back(f); });
    sdk.Events(AdFormat::Rewarded).rewardReceived.Subscribe(
        [this](const std::string&, const eng::AdReward&, const eng::AdInfo&) { ++rewards; });
  }
  // Loads one ad and waits until it is ready. A failed ASSERT returns from this helper only, and
  // the test then carries on to Show.
  void Load(AdFormat f, const std::string& unit) {
    sdk.Load(f, unit);
    UiDriver::Frame(12);
    ASSERT_TRUE(sdk.IsReady(f, unit));
  }
  static bool Active(const std::string& path) { return eng::GameObject::Find(path) != nullptr; }

  // Must stay the first member: members are built in declaration order, and the host and SDK
  // references below are taken once this fixture's engine exists.
  test::EngineFixture fx;
  eng::ServiceHost& host = eng::ServiceHost::Get();
  eng::MediationStandIn& sdk = host.mediation();
  eng::LogCapture log;
  std::vector<AdFormat> hidden;
  int rewards = 0;
};

TEST_F(AdPanelsTest, TheInterstitialPanelCoversTheScreenAndItsCloseButtonComesAfterTheDelay) {
  Load(AdFormat::Interstitial, "inter");
  sdk.Show(AdFormat::Interstitial, "inter");
  UiDriver::Frame();
  ASSERT_TRUE(Active("FullScreenAd/Panel"));
  EXPECT_FALSE(Active("FullScreenAd/Panel/CloseButton"));
  // Before the delay is over the button can't be clicked at all; the 60 frames that follow bring
  // it up.
  EXPECT_FALSE(UiDriver::Click("FullScreenAd/Panel/CloseButton"));
  UiDriver::Frame(60);
  ASSERT_TRUE(Active("FullScreenAd/Panel/CloseButton"));
  ASSERT_TRUE(UiDriver::Click("FullScreenAd/Panel/CloseButton"));
  UiDriver::Frame();
  EXPECT_FALSE(Active("FullScreenAd"));
  EXPECT_EQ(hidden, std::vector<AdFormat>{AdFormat::Interstitial});
}

TEST_F(AdPanelsTest, ClosingARewardedVideoEarlyPaysNothing) {
  Load(AdFormat::Rewarded, "rew");
  sdk.Show(AdFormat::Rewarded, "rew");
  UiDriver::Frame(60);
  ASSERT_TRUE(UiDriver::Click("FullScreenAd/Panel/CloseButton"));
  // A long run after the early close gives a late reward or a second hidden event time to turn up,
  // which the exact checks below would catch.
  UiDriver::Frame(400);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(hidden, std::vector<AdFormat>{AdFormat::Rewarded});
  EXPECT_TRUE(log.Contains("AdSim: rewarded video closed before its end; no reward"));
}

TEST_F(AdPanelsTest, TheBannerStripSitsAtTheTopOnBlackAndTakesClicks) {
  int clicks = 0;
  sdk.Events(AdFormat::Banner).clicked.Subscribe([&](const std::string&, const eng::AdInfo&) { ++clicks; });
  sdk.CreateBanner("ban", eng::BannerPosition::TopCenter);
  sdk.SetBannerBackgroundColor("ban", eng::Color{0, 0, 0, 1});
  sdk.LoadBanner("ban");
  UiDriver::Frame(12);
  sdk.ShowBanner("ban");
  UiDriver::Frame();
  ASSERT_TRUE(Active("BannerStrip/Strip/Creative"));
  // The point is given as fractions of the strip, here the middle of its top edge. It must lie at
  // x 640, y 720; y grows upwards, so 720 is the top of the screen.
  auto top = UiDriver::PointOf("BannerStrip/Strip", {0.5f, 1.0f});
  auto screen = UiDriver::PointOf("FullScreenAd");  // none: only the strip is up
  ASSERT_TRUE(top.has_value());
  EXPECT_FALSE(screen.has_value());
  EXPECT_NEAR(top->y, 720, 1);
  EXPECT_NEAR(top->x, 640, 1);
  const eng::Image* strip = eng::GameObject::Find("BannerStrip/Strip")->GetComponent<eng::Image>();
  EXPECT_EQ(strip->color.a, 1);
  EXPECT_EQ(strip->color.r + strip->color.g + strip->color.b, 0);
  ASSERT_TRUE(UiDriver::Click("BannerStrip/Strip/Creative"));
  UiDriver::Frame();
  EXPECT_EQ(clicks, 1);
  sdk.HideBanner("ban");
  // No frame runs after HideBanner, so the strip has to go within the call.
  EXPECT_FALSE(Active("BannerStrip"));
}

TEST_F(AdPanelsTest, TheRatingDialogTakesAStarOrNotNow) {
  auto client = eng::NewReviewClient();
  // Pairs each button with the ending of the log line its click must produce.
  const std::pair<const char*, const char*> answers[] = {{"RatingDialog/Panel/Stars/Star4", "rated 4 stars"},
                                                         {"RatingDialog/Panel/NotNow", "dismissed"}};
  for (auto [button, outcome] : answers) {
    auto request = client->RequestReviewFlow();
    UiDriver::Frame(40);
    // Launching takes the result of the earlier request, which is why frames run between the two
    // calls. Each answer goes through a new request and launch.
    auto launch = client->LaunchReviewFlow(request->result);
    UiDriver::Frame();
    ASSERT_TRUE(UiDriver::Click(button));
    // No frame runs between the click and these checks, so the click itself must finish the
    // launch, write the log line and take the dialog down.
    EXPECT_TRUE(launch->isDone);
    EXPECT_TRUE(log.Contains(std::string("Review: rating dialog ") + outcome));
    EXPECT_FALSE(Active("RatingDialog"));
  }
}

}  // namespace
