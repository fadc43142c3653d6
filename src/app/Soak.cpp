// --soak N: the bot plays N levels in a row in one process, each a random draw of mode, level,
// car and environment from what the gameplay scene offers, going from each level's results
// straight to the next as the next button would. One line per level (its outcome, frames and
// the process's resident memory), then a summary of the memory after the first level and after
// the last; tools/soak runs many of these side by side and reads the lines.
#include <unistd.h>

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
    ++frames_;
    bool decided = !GameManager::Instance().GameStatus.empty();
    // The bot quits once it has played a level's results; a level that never decides is given
    // up after five minutes of frames.
    bool over = (decided && eng::Application::quitRequested()) || frames_ > kMaxFrames;
    if (!over) return;
    eng::Application::CancelQuit();
    ++played_;
    double mb = ResidentMB();
    if (played_ == 1) firstMB_ = mb;
    lastMB_ = mb;
    Kivo_GameController* c = Controller();
    std::printf("soak: level %d of %d: %s level %d car %d in %s: %s after %ld frames, memory %.1f MB\n", played_,
                g_levels, eng::EnumName(GameManager::Instance().currentGameMode).c_str(),
                c ? c->currentLevel : GameManager::Instance().CurrentLevel, GameManager::Instance().CurrentPlayer,
                eng::EnumName(GameManager::Instance().currentSelectedEnvironment).c_str(),
                decided ? GameManager::Instance().GameStatus.c_str() : "no outcome", frames_, mb);
    std::fflush(stdout);
    if (played_ >= g_levels) {
      std::printf("soak: %d levels played; memory after the first %.1f MB, after the last %.1f MB\n", played_,
                  firstMB_, lastMB_);
      eng::Application::Quit();
      return;
    }
    frames_ = 0;
    Next();
  }

 private:
  static constexpr long kMaxFrames = 5 * 60 * 60;

  static Kivo_GameController* Controller() {
    eng::GameObject* g = eng::GameObject::FindWithTag("GameController");
    return g ? g->GetComponent<Kivo_GameController>() : nullptr;
  }

  // The next level, drawn from the lists of the level controller of the scene that just ran.
  static void Next() {
    GameManager& gm = GameManager::Instance();
    Kivo_GameController* c = Controller();
    const GameMode modes[] = {GameMode::FREE, GameMode::CAREER, GameMode::TIME_TRIAL, GameMode::MULTIPLAYER};
    gm.currentGameMode = modes[eng::Random::Range(0, 4)];
    size_t levels = c ? (gm.currentGameMode == GameMode::MULTIPLAYER ? c->multiplayerLevels : c->Levels).size() : 1;
    gm.CurrentLevel = eng::Random::Range(1, int(levels) + 1);
    gm.CurrentPlayer = eng::Random::Range(0, c && !c->allPlayers.empty() ? int(c->allPlayers.size()) : 1);
    gm.currentSelectedEnvironment = EnvironmentEnum(eng::Random::Range(1, 6));
    Kivo_GameController::FirstGamePlay = false;
    eng::SceneManager::LoadScene("GamePlay");
  }

  long frames_ = 0;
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
