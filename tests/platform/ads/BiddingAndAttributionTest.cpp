#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/ads/AttributionStandIn.hpp"
#include "platform/appservices/ServiceHost.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "support/TestEngine.hpp"

namespace {

struct Outcome {
  int successes = 0, failures = 0;
  eng::BidResponse response;
  eng::BidError error;
};

// The callbacks keep a reference to o and run in later frames, so the Outcome must live until the
// answer has come.
void Bid(eng::IHeaderBiddingSdk& sdk, Outcome& o, const std::string& slot, eng::BidKind kind = eng::BidKind::Video) {
  sdk.LoadBid(
      kind, 320, 480, slot,
      [&o](const eng::BidResponse& r) {
        ++o.successes;
        o.response = r;
      },
      [&o](const eng::BidError& e) {
        ++o.failures;
        o.error = e;
      });
}

TEST(HeaderBiddingStandInTest, EveryRequestAnswersExactlyOnceAfterItsLatency) {
  test::EngineFixture fx;
  eng::ServiceHost& host = eng::ServiceHost::Get();
  host.Configure("bidding.latency=0.5,bidding.price=0.02");
  eng::HeaderBiddingStandIn& sdk = host.bidding();
  Outcome early, won, noSlot, noBid;
  // Asked before Initialize, this one must fail even though the SDK is ready by the time the
  // answer is due.
  Bid(sdk, early, "slot");
  sdk.Initialize("app");
  Bid(sdk, won, "slot");
  Bid(sdk, noSlot, "");
  // 9 frames of 0.05 s make 0.45 s, just short of the 0.5 s latency.
  fx.engine->RunFrames(9, 0.05f);
  EXPECT_EQ(won.successes + won.failures, 0) << "answers take the latency";
  // Changed while won is still waiting. That bid must succeed all the same, so a later fill
  // touches only later requests such as noBid.
  host.Configure("bidding.fill=0");
  Bid(sdk, noBid, "slot");
  fx.engine->RunFrames(30, 0.05f);
  EXPECT_EQ(early.failures, 1);
  EXPECT_EQ(early.error.message, "the SDK is not initialised");
  EXPECT_EQ(won.successes, 1);
  EXPECT_EQ(won.failures, 0);
  EXPECT_EQ(won.response.slotId, "slot");
  EXPECT_EQ(won.response.height, 480);
  EXPECT_DOUBLE_EQ(won.response.price, 0.02);
  EXPECT_EQ(noSlot.failures, 1);
  EXPECT_EQ(noBid.failures, 1);
  EXPECT_EQ(noBid.successes, 0);
}

TEST(AttributionStandInTest, EachRecordIsOneJsonLineInThePersistentDataDirectory) {
  test::EngineFixture fx;
  // 10 frames of 0.1 s bring the clock to 1 s, the time the first record must carry.
  fx.engine->RunFrames(10, 0.1f);
  eng::IAttributionSdk& sdk = eng::AttributionSdk();
  sdk.TrackAdRevenue({"applovin_max_sdk", 0.004, "USD", "SimExchange", "inter-unit", ""});
  // The quotes and the line break must be escaped in the file; a raw line break would split this
  // record into two lines and break the parsing.
  sdk.TrackAdRevenue({"applovin_max_sdk", 0.0004, "USD", "Net \"quoted\"\n", "banner-unit", "top"});
  // Read with the engine still alive and no frame run since, so each record must reach the file
  // during its TrackAdRevenue call.
  std::ifstream in(eng::AttributionStandIn::FilePath());
  std::string line;
  std::vector<nlohmann::json> lines;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["source"], "applovin_max_sdk");
  EXPECT_DOUBLE_EQ(lines[0]["revenue"].get<double>(), 0.004);
  EXPECT_EQ(lines[0]["currency"], "USD");
  EXPECT_EQ(lines[0]["network"], "SimExchange");
  EXPECT_EQ(lines[0]["adUnit"], "inter-unit");
  EXPECT_EQ(lines[0]["placement"], "");
  EXPECT_NEAR(lines[0]["time"].get<double>(), 1.0, 1e-6);
  EXPECT_EQ(lines[1]["network"], "Net \"quoted\"\n");
  EXPECT_EQ(eng::AttributionStandIn::FilePath(), eng::Paths::Join(fx.data.path(), "AdRevenue.jsonl"));
}

}  // namespace
