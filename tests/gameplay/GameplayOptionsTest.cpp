// --mode, --level and --car: they choose what the gameplay scene plays and end the first-gameplay rules;
// values they cannot take are refused with a reason.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/Kivo_GameController.hpp"
#include "platform/engine/CommandLine.hpp"
#include "state/GameManager.hpp"

namespace {

// Applies --mode, --level and --car through the option table and checks what they write to the
// process-wide game state. An empty result means accepted and other text is the reason for
// refusal. An unknown option also returns text, which would satisfy the refusal checks, so each
// option is tried with a good value too.
std::string Apply(const char* option, const std::string& value) {
  const eng::CommandLine::Option* o = eng::CommandLine::Find(option);
  return o ? o->apply(value) : "no such option";
}

TEST(GameplayOptions, ChooseTheModeAndLevelAndEndTheFirstGameplayRules) {
  GameManager::Instance() = GameManager();
  Kivo_GameController::FirstGamePlay = true;
  EXPECT_EQ(Apply("--mode", "time_trial"), "");
  EXPECT_EQ(GameManager::Instance().currentGameMode, GameMode::TIME_TRIAL);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 1) << "level 1 unless --level says otherwise";
  EXPECT_FALSE(Kivo_GameController::FirstGamePlay);
  EXPECT_EQ(Apply("--level", "3"), "");
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 3);
  // Trailing characters and a number too big for a 32-bit int are refused whole, not cut short.
  for (const char* bad : {"0", "-1", "2x", "", "99999999999"}) EXPECT_NE(Apply("--level", bad), "") << bad;
  for (const char* bad : {"RACE", "", "1"}) EXPECT_NE(Apply("--mode", bad), "") << bad;
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 3);
  EXPECT_EQ(GameManager::Instance().currentGameMode, GameMode::TIME_TRIAL);
  // Cars count from 0, so 0 is valid here though --level refuses it.
  EXPECT_EQ(Apply("--car", "0"), "");
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 0);
  EXPECT_EQ(Apply("--car", "12"), "");
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 12);
  for (const char* bad : {"-1", "3 ", "x"}) EXPECT_NE(Apply("--car", bad), "") << bad;
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 12);
  GameManager::Instance() = GameManager();
  Kivo_GameController::FirstGamePlay = true;
}

}  // namespace
