#pragma once
// The desktop stand-in of the attribution SDK: each ad-revenue record becomes one JSON line
// (source, revenue, currency, network, ad unit, placement, time in seconds since start-up) of
// "AdRevenue.jsonl" in the persistent data directory.
#include <string>

#include "platform/ads/AttributionSdk.hpp"

namespace eng {

class AttributionStandIn final : public IAttributionSdk {
 public:
  void TrackAdRevenue(const AdRevenueRecord& record) override;
  static std::string FilePath();
};

}  // namespace eng
