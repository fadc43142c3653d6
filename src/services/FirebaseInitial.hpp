#pragma once
// Starts the app services when it starts: checks their dependencies, switches analytics on,
// registers the remote-configuration defaults, then fetches and activates the server's values
// twice (within the service's cache rules, then bypassing the cache). The services answer on
// their own worker thread and the steps after each answer run there: they only log and call the
// remote-configuration service, never a scene object.
#include "platform/appservices/RemoteConfig.hpp"
#include "platform/engine/Component.hpp"

class FirebaseInitial : public eng::Component {
 public:
  void Start() override;

  // The fetch that bypasses the cache, and the activation after it.
  static void FetchDataAsync(eng::IRemoteConfig& config);

 private:
  static void SetUpRemoteConfig(eng::IRemoteConfig& config);
  static void FetchComplete(eng::IRemoteConfig& config, const eng::ServiceTask& fetch);
};
