#pragma once
// The game's calendar template in a test engine, asking the loopback world-time server, with
// short network limits and a fresh progress record of 20 locked cars.
#include <chrono>
#include <thread>

#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/net/WebClient.hpp"
#include "services/CloudClockBuilder.hpp"
#include "services/DailyRewardsInterface.hpp"
#include "state/SaveData.hpp"
#include "support/TestEngine.hpp"
#include "support/WorldClockServer.hpp"

namespace test {

struct CalendarFixture {
  CalendarFixture() {
    CloudClockBuilder::Reset();
    CloudClockBuilder::SetCommandLineClocks({});
    WebTimeouts(5);
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->players = std::make_shared<std::vector<PlayerSaveableAttributes>>(20);
    for (auto& p : *SaveData::Instance->players) p.Locked = true;
  }
  ~CalendarFixture() {
    CloudClockBuilder::SetCommandLineClocks({});
    CloudClockBuilder::Reset();
    SaveData::Instance.reset();
  }

  CloudClock Clock(const WorldClockServer& s) const { return CloudClock{"loopback", s.url()}; }

  // A calendar from the game's template; `clocks` empty: the device clock. Headless, the clocks
  // asked are those given as on the command line.
  DailyRewardsInterface* Calendar(std::vector<CloudClock> clocks, int instanceId = 0) {
    // Built under an inactive holder, so that it wakes with these settings.
    eng::GameObject* holder = eng::GameObject::Create("Holder");
    holder->SetActive(false);
    eng::GameObject* g =
        eng::Layout::Instantiate("templates/daily/DailyRewards.json", eng::Vec3{}, eng::Quat{}, &holder->transform());
    auto* dr = g->GetComponent<DailyRewards>();
    dr->instanceId = instanceId;
    dr->useCloudClock = !clocks.empty();
    if (!clocks.empty()) CloudClockBuilder::SetCommandLineClocks(std::move(clocks));
    auto* ui = g->GetComponent<DailyRewardsInterface>();
    holder->SetActive(true);
    return ui;
  }

  // Frames (with real pauses for the network) until the time base is ready or has failed.
  bool Ready(DailyRewards& dr) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      if (dr.isInitialized || dr.isErrorConnect) {
        fx.engine->RunFrames(2, 0.02f);  // the window's refresh after the result
        return true;
      }
      fx.engine->Frame(0.02f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  EngineFixture fx;
  eng::LogCapture log;
};

}  // namespace test
