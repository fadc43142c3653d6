// Command-line options for trying a level directly: `--mode MODE`, `--level N`, `--car N` and
// `--environment NAME` choose what the gameplay scene plays, as the menus would, and the run no longer counts as the first
// gameplay since start-up (which would play the career level reached instead, with car 17).
#include <string>

#include "gameplay/Kivo_GameController.hpp"
#include "platform/engine/CommandLine.hpp"
#include "state/GameManager.hpp"

namespace {

void ChooseDirectly() {
  Kivo_GameController::FirstGamePlay = false;
  if (GameManager::Instance().CurrentLevel < 1) GameManager::Instance().CurrentLevel = 1;
}

// The whole of `value` as a number of at least `least`, or false.
bool ParseCount(const std::string& value, int least, int& n) {
  size_t used = 0;
  try {
    n = std::stoi(value, &used);
  } catch (...) {
    used = 0;
  }
  return used != 0 && used == value.size() && n >= least;
}

[[maybe_unused]] const bool modeOption = eng::CommandLine::Add(
    {"--mode", "MODE", "play the gameplay scene in this mode: FREE, CAREER, TIME_TRIAL or MULTIPLAYER",
     [](const std::string& value) {
       GameMode mode{};
       if (!eng::EnumParse(value, mode, true)) return std::string("takes FREE, CAREER, TIME_TRIAL or MULTIPLAYER");
       GameManager::Instance().currentGameMode = mode;
       ChooseDirectly();
       return std::string();
     }});

[[maybe_unused]] const bool levelOption = eng::CommandLine::Add(
    {"--level", "N", "play level N (from 1) of the mode's level list in the gameplay scene",
     [](const std::string& value) {
       int n = 0;
       if (!ParseCount(value, 1, n)) return std::string("takes a level number of 1 or more");
       GameManager::Instance().CurrentLevel = n;
       ChooseDirectly();
       return std::string();
     }});

[[maybe_unused]] const bool carOption = eng::CommandLine::Add(
    {"--car", "N", "drive car N (from 0, the showroom's order) in the gameplay scene",
     [](const std::string& value) {
       int n = 0;
       if (!ParseCount(value, 0, n)) return std::string("takes a car number of 0 or more");
       GameManager::Instance().CurrentPlayer = n;
       ChooseDirectly();
       return std::string();
     }});

[[maybe_unused]] const bool environmentOption = eng::CommandLine::Add(
    {"--environment", "NAME", "play the gameplay scene in this environment: SUNNY, DESSERT, NIGHT, CITY or MOUNTAINS",
     [](const std::string& value) {
       EnvironmentEnum env{};
       if (!eng::EnumParse(value, env, true)) return std::string("takes SUNNY, DESSERT, NIGHT, CITY or MOUNTAINS");
       GameManager::Instance().currentSelectedEnvironment = env;
       return std::string();
     }});

}  // namespace
