#pragma once
// The tip panels of a tutorial level: one panel per step inside a frame. The first shows when
// the level starts; a scene event calls ShowInstruction(n) once the player has done what step n
// asks, which hides it and, 3 seconds of game time later, shows the next one; after the last
// step the tutorial completes its objective.
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"

class GameTutorial : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> Instruction;  // one panel per step
  eng::Ref<eng::GameObject> MsgPanel;                  // the frame around them
  bool nextMsg = false;                                // a step may be acknowledged
  int x = 0;                                           // the step that may be acknowledged next

  void Start() override;
  // Step `count` (from 1) is done; ignored unless it is the one the tutorial waits for.
  void ShowInstruction(int count);

 private:
  eng::Routine Next(int count);
};
