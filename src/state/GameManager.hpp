#pragma once
// The process-wide state of one run: the player's choices carried from the menus into the
// gameplay scene, the running level's outcome and open objectives, and the calls through which
// track objects report to the level controller. Created on first use, never reset.
#include <string>

#include "state/SharedEnums.hpp"

class ILevelController;

class GameManager {
 public:
  static GameManager& Instance();

  bool Initialized = false;
  GameMode currentGameMode = GameMode::CAREER;
  EnvironmentEnum currentSelectedEnvironment = EnvironmentEnum::SUNNY;
  static int totalCareerModeLevelsCount;
  static int totalMutiplayerModeLevelsCount;
  int CurrentLevel = 0;
  int CurrentPlayer = 0;
  std::string GameStatus;  // empty while the level runs, "Loose" once lost, "Complete" once won
  bool randomizeVehicleInFreeMode = false;
  int Objectives = 0;
  bool SessionAd = false;

  // One objective of the running level is done.
  void TaskComplete();
  // The running level is lost: 0 timer ran out, 1 fell off (or a revive offer ran out), 2 wrecked.
  // Refused (with a warning) once the level is lost or won.
  void GameLoose(int reasonIndex = 0);
  void PauseTimer();
  void ResumeTimer();

 private:
  // The level controller on the object tagged "GameController"; null (and a warning naming
  // `call`) outside the gameplay scene.
  static ILevelController* Controller(const char* call);
};
