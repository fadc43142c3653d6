#pragma once
// What the game state needs of the gameplay scene's level controller (the component on the
// object tagged "GameController"): the level check and the timer pause flag.
class ILevelController {
 public:
  virtual ~ILevelController() = default;
  virtual void OnLevelCheck(int reasonIndex) = 0;
  virtual void SetTimerPaused(bool paused) = 0;
};
