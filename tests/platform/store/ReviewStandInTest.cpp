#include "platform/store/ReviewStandIn.hpp"

#include <gtest/gtest.h>

#include "platform/appservices/ServiceHost.hpp"
#include "platform/engine/Log.hpp"
#include "support/TestEngine.hpp"

namespace {

class ReviewStandInTest : public ::testing::Test {
 protected:
  // Adding 0.5 rounds to the nearest frame, so 0.6 s gives 12 frames even if the division lands
  // just under 12.
  void Run(double s) { fx.engine->RunFrames(int(s / 0.05 + 0.5), 0.05f); }
  test::EngineFixture fx;
  eng::ServiceHost& host = eng::ServiceHost::Get();
  eng::LogCapture log;
};

TEST_F(ReviewStandInTest, RequestThenLaunchShowsTheDialogUntilThePlayerRates) {
  auto client = eng::NewReviewClient();
  auto request = client->RequestReviewFlow();
  EXPECT_FALSE(request->isDone);
  Run(0.6);
  ASSERT_TRUE(request->isDone);
  EXPECT_EQ(request->Error, eng::ReviewErrorCode::NoError);
  auto launch = client->LaunchReviewFlow(request->result);
  EXPECT_TRUE(host.review().dialogOpen());
  // A rating outside the stars leaves the dialog open; the 4 after it completes the launch at
  // once, with no frame in between.
  host.review().Rate(7);
  EXPECT_TRUE(host.review().dialogOpen()) << "not a rating";
  host.review().Rate(4);
  EXPECT_TRUE(launch->isDone);
  EXPECT_TRUE(log.Contains("Review: rating dialog rated 4 stars"));

  auto again = client->LaunchReviewFlow(request->result);
  Run(0.1);
  EXPECT_EQ(again->Error, eng::ReviewErrorCode::InvalidRequest) << "one launch per request";
}

TEST_F(ReviewStandInTest, WithoutAStoreTheRequestFailsAndHeadlessDialogsCloseThemselves) {
  host.Configure("review.store=,review.latency=0");
  auto client = eng::NewReviewClient();
  auto failed = client->RequestReviewFlow();
  Run(0.1);
  EXPECT_EQ(failed->Error, eng::ReviewErrorCode::PlayStoreNotFound);

  host.Configure("review.store=Play Store,review.dialogSeconds=1");
  auto request = client->RequestReviewFlow();
  Run(0.1);
  auto launch = client->LaunchReviewFlow(request->result);
  // Half a second is short of the one-second dialog; another 0.6 s makes 1.1 s and passes it.
  Run(0.5);
  EXPECT_FALSE(launch->isDone);
  Run(0.6);
  EXPECT_TRUE(launch->isDone);
  EXPECT_TRUE(log.Contains("Review: rating dialog closed by itself without a rating"));
}

}  // namespace
