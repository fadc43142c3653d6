#pragma once
// The desktop stand-in of the app services and their remote-configuration service. Requests run
// in order on one worker thread and their callbacks run there, as the real services do; the
// configuration values are guarded by a lock, so any thread may read them. The values come from
// the configured source: a JSON file of keys and scalar values, or an http(s) address that
// answers one (fetched on the worker with the web client's limits). A fetch slower than the
// timeout fails.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/ads/AdsSimulation.hpp"
#include "platform/appservices/AppServices.hpp"
#include "platform/appservices/RemoteConfig.hpp"
#include "platform/net/WebRequest.hpp"

namespace eng {

class AppServicesStandIn final : public IAppServices, public IRemoteConfig {
 public:
  explicit AppServicesStandIn(const AdsSimulation& sim);
  // Stops the worker: requests still queued complete as not finished.
  ~AppServicesStandIn() override;

  // Takes the settings that the next requests use (from the main thread).
  void Configure(const AdsSimulation& sim);
  // The time fetches are stamped with; the service host sets it every frame.
  void SetClock(double realtime) { clock_ = realtime; }

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  void SetAnalyticsCollectionEnabled(bool on) override { analytics_ = on; }
  bool analyticsCollectionEnabled() const override { return analytics_; }

  void SetDefaultsAsync(std::map<std::string, nlohmann::json> defaults) override;
  void FetchAndActivateAsync(std::function<void(const ServiceTask&, bool activated)> done) override;
  void FetchAsync(double cacheExpirationSeconds, std::function<void(const ServiceTask&)> done) override;
  void ActivateAsync(std::function<void(const ServiceTask&, bool activated)> done) override;
  ConfigInfo Info() const override;
  bool GetBool(const std::string& key) const override;

  // No request queued or running.
  bool idle() const;
  // Waits until idle, at most `seconds` of wall time; for tests and the lab's end.
  bool WaitIdle(double seconds) const;

  // The service's own cache expiration of fetch-and-activate, in seconds.
  static constexpr double kDefaultCacheExpiration = 12 * 3600;

 private:
  // A request: runs on the worker; `stopped` when the service stops before it could run.
  using Job = std::function<void(bool stopped)>;
  void Post(Job job);
  void Work();
  ServiceTask Fetch(double cacheExpirationSeconds);
  bool Activate();

  mutable std::mutex mutex_;
  mutable std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  int running_ = 0;
  bool stopping_ = false;
  std::thread worker_;

  // Under the lock.
  DependencyStatus status_;
  std::string source_;
  double latency_ = 0, timeout_ = 10;
  WebLimits web_;
  std::map<std::string, nlohmann::json> defaults_, fetched_, active_;
  bool fetchedNew_ = false;
  double lastSuccess_ = -1;
  ConfigInfo info_;

  std::atomic<double> clock_{0};
  std::atomic<bool> analytics_{false};
  std::atomic<bool> aborting_{false};  // a fetch on the web gives up when the service stops
};

}  // namespace eng
