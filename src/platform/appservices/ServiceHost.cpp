#include "platform/appservices/ServiceHost.hpp"

#include <stdexcept>

#include "platform/ads/UiAdPresenter.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"
#include "platform/store/RatingDialog.hpp"

namespace eng {
namespace {

[[maybe_unused]] const bool registered = Engine::RegisterSubsystem([] { return std::make_unique<ServiceHost>(); });

// Holds only a reference, so a client must not be used after the host's review service is gone.
class ReviewClient final : public IReviewClient {
 public:
  explicit ReviewClient(ReviewStandIn& service) : service_(service) {}
  std::shared_ptr<ReviewOperation> RequestReviewFlow() override { return service_.Request(); }
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override { return service_.Launch(info); }

 private:
  ReviewStandIn& service_;
};

}  // namespace

ServiceHost::ServiceHost() : sim_(AdsSimulation::Load()) {
  // One draw of the run's seed, so the stand-ins repeat under --seed without using the game's draws.
  std::uint64_t seed = Random::Next();
  mediation_ = std::make_unique<MediationStandIn>(sim_, timers_, seed);
  bidding_ = std::make_unique<HeaderBiddingStandIn>(sim_, timers_, seed ^ 0x5DEECE66Dull);
  review_ = std::make_unique<ReviewStandIn>(sim_, timers_);
  mediation_->SetPresenter(std::make_unique<UiAdPresenter>());
  review_->SetPresenter(std::make_unique<UiReviewPresenter>());
  appServices_ = std::make_unique<AppServicesStandIn>(sim_);
}

ServiceHost& ServiceHost::Get() {
  ServiceHost* h = Engine::Get().GetSubsystem<ServiceHost>();
  if (!h) throw std::logic_error("the engine has no service host");
  return *h;
}

void ServiceHost::FrameBegin() {
  double now = Time::realtimeSinceStartup();
  // Set before the timers run, so that whatever they trigger sees this frame's time.
  appServices_->SetClock(now);
  timers_.Run(now);
  mediation_->Tick(now);
}

std::string ServiceHost::Configure(const std::string& options) {
  std::string error = sim_.Apply(options);
  // Applied again last, so command-line options win over the ones passed in. The returned error
  // covers only the latter.
  for (const std::string& o : AdsSimulation::CommandLineOptions()) sim_.Apply(o);
  // The app services hold their own copy of the settings and must be handed the new ones.
  appServices_->Configure(sim_);
  return error;
}

IMediationSdk& MediationSdk() { return ServiceHost::Get().mediation(); }
IHeaderBiddingSdk& HeaderBiddingSdk() { return ServiceHost::Get().bidding(); }
IAttributionSdk& AttributionSdk() { return ServiceHost::Get().attribution(); }
IAppServices& AppServices() { return ServiceHost::Get().appServices(); }
IRemoteConfig& RemoteConfig() { return ServiceHost::Get().appServices(); }
std::unique_ptr<IReviewClient> NewReviewClient() { return std::make_unique<ReviewClient>(ServiceHost::Get().review()); }

}  // namespace eng
