/*
 * Answers bid requests from the simulation settings. LoadBid settles the outcome at once and a
 * timer delivers it through one of the two callbacks, so Initialize must succeed before the
 * request, not merely before its answer.
 */
#include "platform/ads/HeaderBiddingStandIn.hpp"

#include "platform/engine/Log.hpp"

namespace eng {

void HeaderBiddingStandIn::Initialize(const std::string& appId) {
  if (appId.empty()) {
    Log::Error("BidSim: cannot initialise without an application identifier; every bid will fail");
    return;
  }
  initialized_ = true;
}

void HeaderBiddingStandIn::LoadBid(BidKind kind, int width, int height, const std::string& slotId,
                                   std::function<void(const BidResponse&)> onSuccess,
                                   std::function<void(const BidError&)> onFailure) {
  ++requests_;
  std::string what = std::string(kind == BidKind::Banner ? "banner" : "video") + " bid " + std::to_string(width) +
                     "x" + std::to_string(height) + " for slot '" + slotId + "'";
  BidError error;
  // The first failing check names the error; the fill chance is drawn only for a well-formed
  // request.
  if (!initialized_) error = {-1, "the SDK is not initialised"};
  else if (slotId.empty()) error = {-2, "no slot identifier"};
  else if (width <= 0 || height <= 0) error = {-3, "no ad size"};
  else if (!random_.Chance(sim_.bidding.fill)) error = {204, "no bid"};
  bool success = error.code == 0;
  BidResponse response{slotId, width, height, sim_.bidding.price};
  // The callbacks move into the timer's closure, which also holds this object, so it must outlive
  // pending answers.
  timers_.After(sim_.bidding.latency, [this, what, success, response, error, onSuccess = std::move(onSuccess),
                                       onFailure = std::move(onFailure)] {
    if (logging_) Log::Info("BidSim: " + what + (success ? " won" : " failed: " + error.message));
    if (success) onSuccess(response);
    else onFailure(error);
  });
}

}  // namespace eng
