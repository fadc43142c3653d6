#pragma once
// A small gameplay scene built in code: a level controller on the object tagged
// "GameController", levels made of an inactive root, a spawn point and finish points, the
// named panels the outcome writes into, and the game's real car templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/Kivo_GameController.hpp"
#include "menus/DelayedCounter.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/SaveData.hpp"
#include "support/TestEngine.hpp"
#include "track/VehicleNitro.hpp"
#include "track/VehicleStats.hpp"

namespace gameplaytest {

class GameplayTest : public ::testing::Test {
 protected:
  GameplayTest() {
    GameManager::Instance() = GameManager();
    GameManager::Instance().Initialized = true;
    SaveData::Instance = std::make_shared<SaveData>();
    Kivo_GameController::FirstGamePlay = false;
    Kivo_GameController::lastSpawnPoint = nullptr;
    eng::Prefs::DeleteAll();
  }
  ~GameplayTest() override {
    Kivo_GameController::FirstGamePlay = true;
    Kivo_GameController::lastSpawnPoint = nullptr;
    GameManager::Instance() = GameManager();
    eng::Time::SetTimeScale(1);
  }

  static eng::GameObject* Make(const std::string& name, eng::Transform* parent = nullptr, bool active = true) {
    eng::GameObject* g = eng::GameObject::Create(name, parent);
    g->SetActive(active);
    return g;
  }
  // A text object named `name` under `parent`.
  static eng::Text* MakeText(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* g = Make(name, &parent->transform());
    return g->AddComponent<eng::Text>();
  }

  // A level of `objectives` finish points, its root inactive, its spawn point at `spawn`.
  Level_Data MakeLevel(const std::string& name, int objectives, eng::Vec3 spawn = {0, 0.6f, 0}) {
    Level_Data level;
    eng::GameObject* root = Make(name, nullptr, false);
    level.LevelObject = root;
    eng::GameObject* sp = Make("SpawnPoint", &root->transform());
    sp->transform().SetPosition(spawn);
    level.playerSpawnPoint = &sp->transform();
    for (int i = 0; i < objectives; ++i) {
      Objectives_Info o;
      o.FinishPoint = Make("Finish" + std::to_string(i + 1), &root->transform());
      o.Instruction = name + " objective " + std::to_string(i + 1);
      level.Objectives.push_back(o);
    }
    return level;
  }

  // The controller with `levels` career levels of one objective each, the results panels and
  // `cars` car templates; `setup` may change it before it starts.
  Kivo_GameController& AddController(int levels = 3, int cars = 1,
                                     const std::function<void(Kivo_GameController&)>& setup = {}) {
    eng::GameObject* g = Make("GameController", nullptr, false);
    g->tag = "GameController";
    auto* c = g->AddComponent<Kivo_GameController>();
    for (int i = 1; i <= levels; ++i) c->Levels.push_back(MakeLevel("Level" + std::to_string(i), 1));
    c->PlayableLevels = levels;
    for (int i = 0; i < cars; ++i) {
      char file[64];
      std::snprintf(file, sizeof file, "templates/cars/Car%02d.json", i);
      c->allPlayers.push_back(file);
    }
    Game_Dialogues& d = c->Game_Elements;
    d.careerLevelComplete = Panel("LevelComplete", {"RewardValue", "TotalCoinsValue", "LevelBestTimeValue"});
    d.multiplayerLevelComplete = Panel("RaceComplete", {"Title", "NextBtn", "RetryBtn", "RewardValue", "TotalCoinsValue"});
    d.timeTrialComplete = Panel("TimeTrialComplete", {"LevelBestTimeValue"});
    d.FinalComplete = Make("FinalComplete");
    d.LevelFailed = Make("LevelFailed");
    d.PauseMenu = Make("PauseMenu");
    d.LoadingScreen = Make("LoadingScreen");
    d.freeModeRewardIndicator = Make("FreeModeReward");
    MakeText("Text", d.freeModeRewardIndicator.get());
    eng::GameObject* hud = Make("Hud");
    d.Timer = Make("Timer", &hud->transform());
    d.Timer_txt = MakeText("TimerText", d.Timer.get());
    d.InstructionText = MakeText("Instruction", hud);
    d.countdownText = MakeText("Countdown", hud);
    c->GameWinDelay = 0;
    c->GameLooseDelay = 0;
    if (setup) setup(*c);
    g->SetActive(true);
    return *c;
  }

  // Starts the controller and gives the car what the car families carry.
  Kivo_GameController& StartController(int levels = 3, int cars = 1,
                                       const std::function<void(Kivo_GameController&)>& setup = {}) {
    Kivo_GameController& c = AddController(levels, cars, setup);
    Run(1);
    if (c.player) {
      if (!c.player->GetComponent<VehicleStats>()) c.player->AddComponent<VehicleStats>();
      if (!c.player->GetComponent<VehicleNitro>()) c.player->AddComponent<VehicleNitro>();
    }
    return c;
  }

  // The player's race clock stopped at `seconds`, as the finish stops it.
  static void StopClockAt(Kivo_GameController& c, float seconds) {
    auto* stats = c.player->GetComponent<VehicleStats>();
    stats->levelElapsedTime = seconds;
    stats->isRaceCompleted = true;
  }

  void Run(int frames, float dt = 1.0f / 60.0f) { fx.engine->RunFrames(frames, dt); }

  static std::string TextOf(const eng::Ref<eng::GameObject>& panel, const std::string& child) {
    eng::Transform* t = panel->transform().Find(child);
    auto* text = t ? t->gameObject().GetComponent<eng::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // Log lines that begin with `prefix`.
  int LinesStartingWith(const std::string& prefix) const {
    int n = 0;
    for (const eng::LogEntry& e : log.entries()) n += e.text.rfind(prefix, 0) == 0;
    return n;
  }
  static bool Shown(const eng::Ref<eng::GameObject>& g) { return g && g->activeSelf(); }

  test::EngineFixture fx;
  GameManager& gm = GameManager::Instance();
  eng::LogCapture log;

 private:
  eng::Ref<eng::GameObject> Panel(const std::string& name, std::vector<std::string> children) {
    eng::GameObject* panel = Make(name, nullptr, false);
    for (const std::string& child : children) {
      eng::GameObject* g = Make(child, &panel->transform());
      g->AddComponent<eng::Text>();
      if (child == "RewardValue" || child == "TotalCoinsValue") g->AddComponent<DelayedCounter>()->countingDelay = 0;
    }
    return panel;
  }
};

}  // namespace gameplaytest
