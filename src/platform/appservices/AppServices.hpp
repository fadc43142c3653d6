#pragma once
// What the game asks of the app services: a check of their platform dependencies and the
// analytics switch. The check completes on a worker thread of the service, and its callback
// runs there.
#include <functional>

#include "platform/engine/Registry.hpp"

namespace eng {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdateRequired,
  UnavailableOther,
};

class IAppServices {
 public:
  virtual ~IAppServices() = default;
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool on) = 0;
  virtual bool analyticsCollectionEnabled() const = 0;
};

IAppServices& AppServices();

}  // namespace eng

ENG_ENUM(eng::DependencyStatus, Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
         UnavailablePermission, UnavailableUpdating, UnavailableUpdateRequired, UnavailableOther);
