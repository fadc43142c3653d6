// The monkey works what the screen shows through the input, and the same seed repeats a run.
#include "platform/ui/Monkey.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Random.hpp"
#include "platform/ui/UiTestSupport.hpp"

namespace {

struct Outcome {
  int big = 0, small = 0;
  std::map<std::string, int> actions;
};

// A screen of two buttons, a large one and a small one in a corner, worked for 900 frames.
Outcome Play(std::uint64_t seed) {
  uitest::UiFixture f;
  Outcome r;
  eng::GameObject* canvas = uitest::MakeCanvas("Canvas");
  uitest::MakeButton(canvas, "Big", 100, 100, 400, 300, &r.big);
  uitest::MakeButton(canvas, "Small", 1200, 650, 40, 40, &r.small);
  eng::Random::Seed(seed);
  eng::Monkey* monkey = f.engine->AddSubsystem(std::make_unique<eng::Monkey>());
  f.engine->RunFrames(900);
  r.actions = monkey->actions();
  return r;
}

TEST(Monkey, PressesTheButtonsOnScreenAndRepeatsUnderTheSameSeed) {
  Outcome first = Play(11);
  // Taps aim at what is shown, so the small button is hit about as often as the big one.
  EXPECT_GT(first.big, 5);
  EXPECT_GT(first.small, 5);
  for (const char* kind : {"tap", "drag", "key", "touch", "text"}) EXPECT_GT(first.actions[kind], 0) << kind;
  Outcome again = Play(11);
  EXPECT_EQ(again.big, first.big);
  EXPECT_EQ(again.small, first.small);
  EXPECT_EQ(again.actions, first.actions);
  EXPECT_NE(Play(12).actions, first.actions);
}

}  // namespace
