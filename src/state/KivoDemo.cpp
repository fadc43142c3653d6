/*
 * Forwards each call unchanged to the one GameManager and holds no state, so several of these
 * components act on the same run.
 */
#include "state/KivoDemo.hpp"

#include "platform/engine/Registry.hpp"
#include "state/GameManager.hpp"

void KivoDemo::TaskComplete() { GameManager::Instance().TaskComplete(); }
void KivoDemo::GameLoose(int reasonIndex) { GameManager::Instance().GameLoose(reasonIndex); }
void KivoDemo::PauseTimer() { GameManager::Instance().PauseTimer(); }
void KivoDemo::ResumeTimer() { GameManager::Instance().ResumeTimer(); }

// Layouts refer to these names, so renaming one breaks its wiring.
ENG_COMPONENT(KivoDemo) {
  t.op("TaskComplete", &KivoDemo::TaskComplete);
  t.op("GameLoose", &KivoDemo::GameLoose);
  t.op("PauseTimer", &KivoDemo::PauseTimer);
  t.op("ResumeTimer", &KivoDemo::ResumeTimer);
}
