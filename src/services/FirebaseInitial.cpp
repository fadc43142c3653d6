/*
 * Runs the start-up as a chain of callbacks, each step starting the next: dependency check,
 * defaults, a first fetch and activation, a second fetch, a last activation. A failed dependency
 * check or second fetch logs an error and ends the chain without a retry. The steps after Start
 * are static and get the configuration service passed in, so they hold no reference to the
 * component.
 */
#include "services/FirebaseInitial.hpp"

#include <cstdio>

#include "platform/appservices/AppServices.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"

using eng::Log;

void FirebaseInitial::Start() {
  // Taken here, on the main thread: the steps that follow run on the services' thread.
  eng::IAppServices* app = &eng::AppServices();
  eng::IRemoteConfig* config = &eng::RemoteConfig();
  app->CheckAndFixDependenciesAsync([app, config](eng::DependencyStatus status) {
    if (status != eng::DependencyStatus::Available) {
      Log::Error("FirebaseApp is Not to use");
      Log::Error("Could not resolve all Firebase dependencies: " + eng::EnumName(status));
      return;
    }
    Log::Info("FirebaseApp is Ready");
    app->SetAnalyticsCollectionEnabled(true);
    SetUpRemoteConfig(*config);
  });
}

void FirebaseInitial::SetUpRemoteConfig(eng::IRemoteConfig& config) {
  config.SetDefaultsAsync({{"RQV207_appopen", true}, {"RQV207_appopen_background", true}, {"RQV207_interstitials", true}});
  // The outcome is only logged: the second fetch follows even when this task did not complete.
  config.FetchAndActivateAsync([c = &config](const eng::ServiceTask& task, bool) {
    Log::Info(std::string("Remote config Activated: ") + (task.IsCompleted ? "True" : "False"));
    FetchDataAsync(*c);
  });
}

void FirebaseInitial::FetchDataAsync(eng::IRemoteConfig& config) {
  Log::Info("Fetching data...");
  config.FetchAsync(0, [c = &config](const eng::ServiceTask& task) { FetchComplete(*c, task); });
}

void FirebaseInitial::FetchComplete(eng::IRemoteConfig& config, const eng::ServiceTask& fetch) {
  if (!fetch.IsCompleted) {
    Log::Error("Retrieval hasn't finished.");
    return;
  }
  eng::ConfigInfo info = config.Info();
  // A completed task only means the call has ended; the status tells whether values arrived, so
  // both are checked before activating.
  if (info.lastFetchStatus != eng::LastFetchStatus::Success) {
    Log::Error("FetchComplete was unsuccessful\nLastFetchStatus: " + eng::EnumName(info.lastFetchStatus));
    return;
  }
  // `info` is captured by copy because the callback can run after this function has returned.
  config.ActivateAsync([info](const eng::ServiceTask&, bool) {
    char when[48];
    std::snprintf(when, sizeof when, "%.2f s after start-up", info.fetchTime);
    Log::Info(std::string("Remote data loaded and ready for use. Last fetch time ") + when + ".");
  });
}

ENG_COMPONENT(FirebaseInitial) {}
