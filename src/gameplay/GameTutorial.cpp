/*
 * Walks through the tutorial panels with two variables: x is the step awaited and nextMsg tells
 * whether it may be acknowledged yet. Start opens step 1, ShowInstruction closes a step and starts
 * Next, and Next opens the following panel or completes the task.
 */
#include "gameplay/GameTutorial.hpp"

#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"
#include "state/GameManager.hpp"

void GameTutorial::Start() {
  Show(MsgPanel, true);
  if (!Instruction.empty()) Show(Instruction[0], true);
  nextMsg = true;
  x += 1;
}

void GameTutorial::ShowInstruction(int count) {
  // x turns away steps out of order, nextMsg turns away calls during the wait, and the range test
  // keeps count - 1 a valid index.
  if (!nextMsg || x != count || count < 1 || count > int(Instruction.size())) return;
  x = count + 1;
  // The wait in Next runs on game time, so a stopped clock has to run again first.
  eng::Time::SetTimeScale(1);
  Show(MsgPanel, false);
  Show(Instruction[size_t(count - 1)], false);
  nextMsg = false;
  StartCoroutine(Next(count));
}

eng::Routine GameTutorial::Next(int count) {
  co_await eng::WaitForSeconds(3);
  // Steps count from 1 and panels from 0, so index `count` is the next panel: after step 2 of 3 it
  // is Instruction[2], and after step 3 none is left.
  if (count == int(Instruction.size())) {
    GameManager::Instance().TaskComplete();
    co_return;
  }
  Show(MsgPanel, true);
  Show(Instruction[size_t(count)], true);
  nextMsg = true;
}

ENG_COMPONENT(GameTutorial) {
  t.field("Instruction", &GameTutorial::Instruction);
  t.field("MsgPanel", &GameTutorial::MsgPanel);
  t.op("ShowInstruction", &GameTutorial::ShowInstruction);
}
