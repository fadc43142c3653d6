// --soak N: the bot plays N levels in a row in one process, each a random draw of mode, level,
// car and environment from what the gameplay scene offers, going from each level's results to
// the next as the next button would, or by way of a menu screen. One line per level (its outcome, frames and
// the process's resident memory), then a summary of the memory after the first level and after
// the last; tools/soak runs many of these side by side and reads the lines.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "gameplay/Kivo_GameController.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/CommandLine.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "state/GameManager.hpp"
#include "state/SharedEnums.hpp"

namespace {

int g_levels = 0;

// Resident memory of the process in MB.
double ResidentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class SoakDriver final : public eng::Subsystem {
 public:
  void AfterLateUpdate() override {
    if (menuFrames_ > 0) {
      if (--menuFrames_ == 0) Next();
      return;
    }
    ++frames_;
    GameManager& gm = GameManager::Instance();
    bool decided = !gm.GameStatus.empty();
    if (decided && status_.empty()) {
      Kivo_GameController* c = Controller();
      status_ = gm.GameStatus;
      level_ = c ? c->currentLevel : gm.CurrentLevel;
    }
    // The bot quits once it has played a level's results. A won free-mode level has none: the
    // game goes straight on to the next level, so it is over once that one has started (its
    // outcome cleared). A level that never decides is given up after five minutes of frames.
    bool freeDone = !decided && !status_.empty() && gm.currentGameMode == GameMode::FREE;
    bool over = (decided && eng::Application::quitRequested()) || freeDone || frames_ > kMaxFrames;
    if (!over) return;
    eng::Application::CancelQuit();
    ++played_;
    double mb = ResidentMB();
    if (played_ == 1) firstMB_ = mb;
    lastMB_ = mb;
    Kivo_GameController* c = Controller();
    std::printf("soak: level %d of %d: %s level %d car %d in %s: %s after %ld frames, memory %.1f MB\n", played_,
                g_levels, eng::EnumName(gm.currentGameMode).c_str(),
                status_.empty() ? (c ? c->currentLevel : gm.CurrentLevel) : level_, gm.CurrentPlayer,
                eng::EnumName(gm.currentSelectedEnvironment).c_str(),
                status_.empty() ? "no outcome" : status_.c_str(), frames_, mb);
    status_.clear();
    std::fflush(stdout);
    if (played_ >= g_levels) {
      std::printf("soak: %d levels played; memory after the first %.1f MB, after the last %.1f MB\n", played_,
                  firstMB_, lastMB_);
      eng::Application::Quit();
      return;
    }
    frames_ = 0;
    if (c) {
      levels_ = c->Levels.size();
      races_ = c->multiplayerLevels.size();
      cars_ = c->allPlayers.size();
    }
    // Every other level or so goes through a menu screen first, as a player's does: scenes
    // loaded and left again and again must not keep memory either.
    if (eng::Random::Range(0, 2) == 0) {
      const char* menus[] = {"MainMenu", "PlayerSelection", "Cars", "LevelSelection"};
      const char* menu = menus[eng::Random::Range(0, 4)];
      std::printf("soak: through %s\n", menu);
      Kivo_GameController::FirstGamePlay = false;
      eng::SceneManager::LoadScene(menu);
      menuFrames_ = kMenuFrames;
      return;
    }
    Next();
  }

 private:
  static constexpr long kMaxFrames = 5 * 60 * 60;
  static constexpr int kMenuFrames = 180;  // three seconds on a menu screen

  static Kivo_GameController* Controller() {
    eng::GameObject* g = eng::GameObject::FindWithTag("GameController");
    return g ? g->GetComponent<Kivo_GameController>() : nullptr;
  }

  // The next level, drawn from the lists of the level controller of the last level played.
  void Next() {
    GameManager& gm = GameManager::Instance();
    const GameMode modes[] = {GameMode::FREE, GameMode::CAREER, GameMode::TIME_TRIAL, GameMode::MULTIPLAYER};
    gm.currentGameMode = modes[eng::Random::Range(0, 4)];
    size_t levels = gm.currentGameMode == GameMode::MULTIPLAYER ? races_ : levels_;
    gm.CurrentLevel = eng::Random::Range(1, int(std::max<size_t>(levels, 1)) + 1);
    gm.CurrentPlayer = eng::Random::Range(0, int(std::max<size_t>(cars_, 1)));
    gm.currentSelectedEnvironment = EnvironmentEnum(eng::Random::Range(1, 6));
    Kivo_GameController::FirstGamePlay = false;
    eng::SceneManager::LoadScene("GamePlay");
  }

  long frames_ = 0;
  std::string status_;  // the outcome of the level being played, once it has one
  int level_ = 0;       // and its number then
  int menuFrames_ = 0;
  size_t levels_ = 1, races_ = 1, cars_ = 1;  // the lists of the last level's controller
  int played_ = 0;
  double firstMB_ = 0, lastMB_ = 0;
};

[[maybe_unused]] const bool option =
    eng::CommandLine::Add({"--soak", "N",
                           "the bot plays N levels in a row in the gameplay scene (random mode, level, car and "
                           "environment), printing each outcome and the memory; give --frames enough for them",
                           [](const std::string& value) {
                             try {
                               size_t used = 0;
                               g_levels = std::stoi(value, &used);
                               if (used != value.size() || g_levels < 1) return std::string("takes a number of levels");
                             } catch (...) {
                               return std::string("takes a number of levels");
                             }
                             eng::AIDriver::botRequested = true;
                             return std::string();
                           }}) &&
    eng::CommandLine::OnStart([] {
      if (g_levels > 0) eng::Engine::Get().AddSubsystem(std::make_unique<SoakDriver>());
    });

}  // namespace
