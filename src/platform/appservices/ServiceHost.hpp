#pragma once
// The engine's part that hosts the desktop stand-ins of the outside services (ad mediation,
// header bidding, attribution, app services with remote configuration, in-app review): one set
// per engine, with the simulation settings read once at its start. At the start of every frame
// it fires the stand-ins' due callbacks on the main thread and advances a playing full-screen ad.
// The game reaches the services through MediationSdk(), HeaderBiddingSdk(), AttributionSdk(),
// AppServices(), RemoteConfig() and NewReviewClient(); tests and labs reach the stand-ins here.
#include <memory>
#include <string>

#include "platform/ads/AdsSimulation.hpp"
#include "platform/ads/AttributionStandIn.hpp"
#include "platform/ads/HeaderBiddingStandIn.hpp"
#include "platform/ads/MediationStandIn.hpp"
#include "platform/appservices/AppServicesStandIn.hpp"
#include "platform/appservices/ServiceTimers.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/store/ReviewStandIn.hpp"

namespace eng {

class ServiceHost final : public Subsystem {
 public:
  ServiceHost();

  // The host of the running engine.
  static ServiceHost& Get();

  void FrameBegin() override;

  // Applies simulation options (as --ads-sim takes them) over the current settings, then the
  // command line's options again, so that they win. The error text, empty when all applied.
  std::string Configure(const std::string& options);
  const AdsSimulation& settings() const { return sim_; }

  MediationStandIn& mediation() { return *mediation_; }
  HeaderBiddingStandIn& bidding() { return *bidding_; }
  AttributionStandIn& attribution() { return attribution_; }
  AppServicesStandIn& appServices() { return *appServices_; }
  ReviewStandIn& review() { return *review_; }

 private:
  AdsSimulation sim_;
  ServiceTimers timers_;
  std::unique_ptr<MediationStandIn> mediation_;
  std::unique_ptr<HeaderBiddingStandIn> bidding_;
  AttributionStandIn attribution_;
  std::unique_ptr<ReviewStandIn> review_;
  // Last, so its worker stops first: the worker's callbacks may call the other services.
  std::unique_ptr<AppServicesStandIn> appServices_;
};

}  // namespace eng
