#pragma once
// What the game asks of the remote-configuration service. Requests complete on a worker thread
// of the service and their callbacks run there; every operation may be called from any thread.
// A key reads its activated value, else its registered default, else false.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Registry.hpp"

namespace eng {

enum class LastFetchStatus { Success, Failure, Pending };

// The outcome of an asynchronous request: completed (perhaps faulted), or cut short when the
// service stopped before it finished.
struct ServiceTask {
  bool IsCompleted = false;
  bool IsFaulted = false;
  std::string error;
};

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  double fetchTime = 0;  // seconds since start-up of the last successful fetch
};

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  // Scalars only (bool, number, text).
  virtual void SetDefaultsAsync(std::map<std::string, nlohmann::json> defaults) = 0;
  // Fetches within the service's own cache expiration, then activates; `activated` tells
  // whether new values became active.
  virtual void FetchAndActivateAsync(std::function<void(const ServiceTask&, bool activated)> done) = 0;
  virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(const ServiceTask&)> done) = 0;
  virtual void ActivateAsync(std::function<void(const ServiceTask&, bool activated)> done) = 0;
  virtual ConfigInfo Info() const = 0;
  virtual bool GetBool(const std::string& key) const = 0;
};

IRemoteConfig& RemoteConfig();

}  // namespace eng

ENG_ENUM(eng::LastFetchStatus, Success, Failure, Pending);
