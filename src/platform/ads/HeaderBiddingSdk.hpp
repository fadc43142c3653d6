#pragma once
// What the game asks of the header-bidding SDK: bids for banner and video slots, answered once
// each (success or failure) on the main thread after a delay. The result object travels to the
// mediation SDK's next load as a local extra parameter.
#include <functional>
#include <string>

namespace eng {

struct BidResponse {
  std::string slotId;
  int width = 0, height = 0;
  double price = 0;  // US dollars per impression
};

struct BidError {
  int code = 0;
  std::string message;
};

enum class BidKind { Banner, Video };

class IHeaderBiddingSdk {
 public:
  virtual ~IHeaderBiddingSdk() = default;
  virtual void Initialize(const std::string& appId) = 0;
  // The mediation network the bids are placed through.
  virtual void SetMediationNetwork(const std::string& network) = 0;
  virtual void EnableLogging(bool on) = 0;
  virtual void EnableTesting(bool on) = 0;
  // Exactly one of the two callbacks fires, later, on the main thread.
  virtual void LoadBid(BidKind kind, int width, int height, const std::string& slotId,
                       std::function<void(const BidResponse&)> onSuccess,
                       std::function<void(const BidError&)> onFailure) = 0;
};

IHeaderBiddingSdk& HeaderBiddingSdk();

}  // namespace eng
