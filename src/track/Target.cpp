#include "track/Target.hpp"

#include "platform/anim/ParticleSystem.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "state/GameManager.hpp"
#include "track/RankManager.hpp"
#include "track/SceneSearch.hpp"
#include "track/VehicleStats.hpp"

namespace {
// The race ranking, when the scene has a live one, stops moving the positions.
void FreezeRanks() {
  if (RankManager* ranks = RankManager::Instance.get()) ranks->StopUpdatingRanks();
}
}  // namespace

void Target::OnTriggerEnter(eng::Collider& other) {
  const eng::GameObject& root = track::EnteringRoot(other);
  // Whether this arrival ends the racer's run: always for opponents and other bodies; for the
  // player only at the level's last open objective or in a race.
  bool finished = true;
  if (root.CompareTag("Player")) {
    if (Sparkls) {
      Sparkls->SetActive(true);
      for (eng::ParticleSystem* p : Sparkls->GetComponentsInChildren<eng::ParticleSystem>()) p->Play();
    }
    eng::Log::Info("Level Completed");
    GameManager& gm = GameManager::Instance();
    finished = gm.Objectives <= 1 || gm.currentGameMode == GameMode::MULTIPLAYER;
    if (finished)
      if (auto* car = other.gameObject().GetComponentInParent<eng::VehicleController>()) car->canControl = false;
    gm.TaskComplete();
    FreezeRanks();
  } else if (root.CompareTag("Enemy")) {
    eng::Log::Info("Enemy Reached !");
    if (auto* driver = other.gameObject().GetComponentInParent<eng::AIDriver>()) driver->SetEnabled(false);
    FreezeRanks();
  }
  if (finished)
    if (auto* stats = root.GetComponent<VehicleStats>()) stats->isRaceCompleted = true;
}

ENG_COMPONENT(Target) { t.field("Sparkls", &Target::Sparkls); }
