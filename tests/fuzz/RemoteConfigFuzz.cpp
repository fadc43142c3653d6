// The remote configuration's reply, fetched, activated and read as the ads and review code read
// its keys.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.hpp"
#include "platform/ads/AdsSimulation.hpp"
#include "platform/appservices/AppServicesStandIn.hpp"
#include "platform/engine/Files.hpp"

STUNTWAY_FUZZ_TARGET(RemoteConfig) {
  fuzz::EnsureEngine();
  // One service for every input, as the game keeps one: each input is a new fetch of the source.
  static eng::AppServicesStandIn* services = [] {
    eng::AdsSimulation sim;
    sim.remoteConfig.source = fuzz::ScratchDir() + "/remote-config.json";
    sim.remoteConfig.latency = 0;
    auto* s = new eng::AppServicesStandIn(sim);
    s->SetDefaultsAsync({{"RQV207_appopen", true}, {"RQV207_appopen_background", true}, {"RQV207_interstitials", true}});
    return s;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(eng::WriteFileAtomic(fuzz::ScratchDir() + "/remote-config.json", text));
  services->FetchAsync(0, [](const eng::ServiceTask&) {});
  services->ActivateAsync([](const eng::ServiceTask&, bool) {});
  FUZZ_CHECK(services->WaitIdle(10));
  std::vector<std::string> keys = {"RQV207_appopen", "RQV207_appopen_background", "RQV207_interstitials", ""};
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_object())
    for (auto& item : doc.items()) keys.push_back(item.key());
  for (const std::string& key : keys) services->GetBool(key);
  services->Info();
}
