#pragma once
// What the game asks of the attribution SDK: one ad-revenue record per paid impression.
#include <string>

namespace eng {

struct AdRevenueRecord {
  std::string source;
  double revenue = 0;
  std::string currency;
  std::string network;
  std::string adUnit;
  std::string placement;
};

class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
};

IAttributionSdk& AttributionSdk();

}  // namespace eng
