#pragma once
// Small fixtures for the track components: cars as triggers see them, and a level with a
// controller whose level checks are recorded.
#include <string>
#include <vector>

#include "../support/TestEngine.hpp"
#include "gameplay/Kivo_GameController.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "state/GameManager.hpp"
#include "state/ILevelController.hpp"

namespace tracktest {

// Sets the game mode for a test's span and puts the previous one back.
struct ModeScope {
  GameMode saved = GameManager::Instance().currentGameMode;
  explicit ModeScope(GameMode m) { GameManager::Instance().currentGameMode = m; }
  ~ModeScope() { GameManager::Instance().currentGameMode = saved; }
};

// A car root with a body part collider below it, as the triggers see cars. Each stands alone far
// from the triggers, which the tests enter by hand.
struct Car {
  eng::GameObject* root;
  eng::BoxCollider* part;
  eng::Rigidbody* body() const { return root->GetComponent<eng::Rigidbody>(); }
};

template <class... Extra>
Car MakeCar(const char* tag) {
  auto* root = eng::GameObject::Create(std::string(tag) + "Car");
  root->tag = tag;
  static int placed = 0;
  root->transform().SetPosition({50.0f * float(++placed % 100), 0, -1000});
  auto* part = eng::GameObject::Create("Body", &root->transform())->AddComponent<eng::BoxCollider>();
  root->AddComponent<eng::Rigidbody>()->useGravity = false;
  (root->AddComponent<Extra>(), ...);
  return {root, part};
}

// Stands first on the controller object, so the game state's level checks come here.
class LevelChecks : public eng::Component, public ILevelController {
 public:
  std::vector<int> reasons;
  void OnLevelCheck(int reasonIndex) override { reasons.push_back(reasonIndex); }
  void SetTimerPaused(bool) override {}
};

// A level in the given mode: a level controller that does not run (its set-up is not under
// test), one level entry with its spawn point, and a player car the controller holds.
struct TrackLevel {
  test::EngineFixture f;
  LevelChecks* checks = nullptr;
  Kivo_GameController* controller = nullptr;
  eng::Transform* start = nullptr;

  explicit TrackLevel(GameMode mode) {
    GameManager::Instance() = GameManager();
    GameManager::Instance().currentGameMode = mode;
    Kivo_GameController::lastSpawnPoint = {};
    eng::Physics::SetGravity({0, 0, 0});
    if (auto* audio = eng::NullAudioBackend::Active()) audio->ClearRecord();
    auto* g = eng::GameObject::Create("GameController");
    g->tag = "GameController";
    checks = g->AddComponent<LevelChecks>();
    controller = g->AddComponent<Kivo_GameController>();
    controller->SetEnabled(false);
    start = &eng::GameObject::Create("LevelStart")->transform();
    start->SetPosition({0, 1, -50});
    Level_Data level;
    level.playerSpawnPoint = start;
    controller->Levels.push_back(level);
    controller->multiplayerLevels.push_back(level);
    controller->currentLevel = 1;
  }
  ~TrackLevel() {
    GameManager::Instance() = GameManager();
    Kivo_GameController::lastSpawnPoint = {};
    eng::Time::SetTimeScale(1);
  }
  void Run(float seconds) { f.engine->RunFrames(int(seconds / 0.02f + 0.5f), 0.02f); }
};

// How often the clip has been started since the backend's record was last cleared.
inline int TimesPlayed(const std::string& clip) {
  int n = 0;
  if (auto* audio = eng::NullAudioBackend::Active())
    for (const auto& p : audio->played()) n += p.voice.clip == clip;
  return n;
}

}  // namespace tracktest
