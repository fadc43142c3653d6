/*
 * Keeps the state of the current run in one shared object and passes track events to the scene's
 * level controller. A finished task or a loss changes the state first and then asks the controller
 * for a level check; the timer calls change nothing here. Outside a gameplay scene the state still
 * changes, and a warning takes the place of the controller call.
 */
#include "state/GameManager.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "state/ILevelController.hpp"

// SaveData's constructor sizes a new game's best-time lists from these two totals.
int GameManager::totalCareerModeLevelsCount = 100;
int GameManager::totalMutiplayerModeLevelsCount = 15;

GameManager& GameManager::Instance() {
  static GameManager instance;
  return instance;
}

ILevelController* GameManager::Controller(const char* call) {
  // Searched for on each call, so no pointer is kept across a scene change.
  eng::GameObject* g = eng::GameObject::FindWithTag("GameController");
  ILevelController* controller = g ? g->GetComponent<ILevelController>() : nullptr;
  if (!controller) eng::Log::Warning(std::string(call) + ": no level controller in this scene");
  return controller;
}

void GameManager::TaskComplete() {
  // The count stops at zero, yet the check below still runs for a surplus task.
  if (Objectives >= 1) --Objectives;
  if (ILevelController* c = Controller("TaskComplete")) c->OnLevelCheck(0);
}

void GameManager::GameLoose(int reasonIndex) {
  if (GameStatus == "Loose") {
    eng::Log::Warning("Game loose being called multiple times !");
    return;
  }
  // A level once won stays won: a fall or a crash after the finish must not fail it, nor run
  // its outcome a second time.
  if (GameStatus == "Complete") {
    eng::Log::Warning("Game loose after the level was completed: ignored");
    return;
  }
  // Set before the controller is called, so a second loss raised during that call is refused
  // above.
  GameStatus = "Loose";
  if (ILevelController* c = Controller("GameLoose")) c->OnLevelCheck(reasonIndex);
}

void GameManager::PauseTimer() {
  if (ILevelController* c = Controller("PauseTimer")) c->SetTimerPaused(true);
}

void GameManager::ResumeTimer() {
  if (ILevelController* c = Controller("ResumeTimer")) c->SetTimerPaused(false);
}
