#pragma once
// The desktop stand-in of the header-bidding SDK: every bid request answers once, after the
// simulated latency, with a bid (at the simulated price, as often as the fill says) or an error.
#include "platform/ads/AdsSimulation.hpp"
#include "platform/ads/HeaderBiddingSdk.hpp"
#include "platform/appservices/ServiceTimers.hpp"
#include "platform/appservices/SimRandom.hpp"

namespace eng {

class HeaderBiddingStandIn final : public IHeaderBiddingSdk {
 public:
  HeaderBiddingStandIn(const AdsSimulation& sim, ServiceTimers& timers, std::uint64_t seed)
      : sim_(sim), timers_(timers), random_(seed) {}

  void Initialize(const std::string& appId) override;
  void SetMediationNetwork(const std::string& network) override { network_ = network; }
  void EnableLogging(bool on) override { logging_ = on; }
  void EnableTesting(bool on) override { testing_ = on; }
  void LoadBid(BidKind kind, int width, int height, const std::string& slotId,
               std::function<void(const BidResponse&)> onSuccess,
               std::function<void(const BidError&)> onFailure) override;

  int requests() const { return requests_; }
  bool testing() const { return testing_; }

 private:
  const AdsSimulation& sim_;
  ServiceTimers& timers_;
  SimRandom random_;
  bool initialized_ = false, logging_ = false, testing_ = false;
  std::string network_;
  int requests_ = 0;
};

}  // namespace eng
