// The count-up label: the values it shows, its end, its sound, and its real-time pace.
#include "menus/DelayedCounter.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestEngine.hpp"

namespace {

// Runs a real counter on a label with text, sound and animator, and records what the label shows
// until the sound stops. The table cases compare that record, and the number of frames it took,
// with values worked out by Range. A last test covers a stopped game clock and a restart in the
// middle of a count. Members initialize in declaration order, so the label has to stay first.
struct CounterFixture : test::EngineFixture {
  eng::GameObject* label = eng::GameObject::Create("RewardValue");
  eng::Text* text = label->AddComponent<eng::Text>();
  eng::AudioSource* tick = label->AddComponent<eng::AudioSource>();
  eng::Animator* animator = label->AddComponent<eng::Animator>();
  DelayedCounter* counter = label->AddComponent<DelayedCounter>();
  CounterFixture() {
    tick->clip = "audio/sfx/counter_tick_loop.wav";
    animator->states.push_back({"BLINK", false, 0.2f, {}});
  }
  // Every text the label shows, frame by frame, until the sound stops.
  std::vector<std::string> Shown(int start, int end, int* frames = nullptr) {
    std::vector<std::string> shown;
    counter->StartCounting(start, end);
    shown.push_back(text->text);
    int n = 0;
    // The playing sound marks a running count, so a count that never starts it takes 0 frames. The
    // cap keeps a sound that never stops from hanging the test.
    while (tick->isPlaying() && n < 100000) {
      engine->Frame(1.0f / 60);
      ++n;
      if (text->text != shown.back()) shown.push_back(text->text);
    }
    if (frames) *frames = n;
    return shown;
  }
};

// 64-bit because the last `i += step` passes the end: from 2147483600, a step of 42949672 would
// overflow an int.
std::vector<std::string> Range(std::int64_t from, std::int64_t to, std::int64_t step) {
  std::vector<std::string> v;
  for (std::int64_t i = from; i <= to; i += step) v.push_back(std::to_string(i));
  return v;
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct CountCase {
  const char* name;
  int start, end;
  std::vector<std::string> shown;
  // One wait follows each stepped value: 1, 4, ... 175 is 59 values, so 59 waits, and 176 then
  // appears without another.
  int steps;  // waits of 0.1 s
};

const CountCase kCounts[] = {
    {"HundredInSteps0f2", 0, 100, Range(0, 100, 2), 51},
    {"NinetyNineInSteps0f1", 0, 99, Range(0, 99, 1), 100},
    {"LongDistanceEndsExactly", 1, 176, Range(1, 175, 3), 59},  // 3.5 truncated: 175, then 176
    {"EqualEnds", 5, 5, {"5"}, 1},
    {"EndBelowStart", 10, 3, {"3"}, 0},
    // The largest coin total, and distances wider than an int holds.
    {"UpToTheLargestTotal", 0, kMax, Range(0, kMax, 42949672), 51},
    {"FromBelowZeroToTheLargestTotal", -1, kMax, Range(-1, kMax, 42949672), 51},
    {"OverTheWholeIntRange", kMin, kMax, Range(kMin, kMax, 85899345), 51},
};

class DelayedCounterCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(DelayedCounterCounts, ShowsTheStepsAndEndsOnTheEnd) {
  CounterFixture f;
  int frames = 0;
  std::vector<std::string> expected = GetParam().shown;
  // Range stops short when the step doesn't divide the distance, yet the label must still finish
  // on the exact end.
  if (expected.back() != std::to_string(GetParam().end)) expected.push_back(std::to_string(GetParam().end));
  EXPECT_EQ(f.Shown(GetParam().start, GetParam().end, &frames), expected);
  EXPECT_EQ(f.text->text, std::to_string(GetParam().end));
  // A wait of 0.1 s is 6 frames at 60 a second, so 51 waits take 306 frames.
  EXPECT_EQ(frames, GetParam().steps * 6);
  EXPECT_EQ(f.animator->speed, 2);
  if (GetParam().steps > 0) {
    EXPECT_EQ(f.animator->currentState(), "BLINK");
  }
}

INSTANTIATE_TEST_SUITE_P(DelayedCounter, DelayedCounterCounts, ::testing::ValuesIn(kCounts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DelayedCounter, CountsOnWhileThePanelHoldsTheGameAndRestartsCleanly) {
  CounterFixture f;
  eng::Time::SetTimeScale(0);
  f.counter->StartCounting(0, 10);
  f.engine->RunFrames(30, 1.0f / 60);
  // 30 frames are 0.5 s, or five waits in steps of 1, although the time scale is 0.
  EXPECT_EQ(f.text->text, "5");
  EXPECT_TRUE(f.tick->loop);
  // The first count still has six waits left, 36 frames, against 24 for the new one; if it kept
  // running, it would finish last and leave "10" on the label.
  f.counter->StartCounting(100, 103);  // the running count stops
  f.engine->RunFrames(60, 1.0f / 60);
  EXPECT_EQ(f.text->text, "103");
  EXPECT_FALSE(f.tick->isPlaying());
  // The scale is static, so it is put back for later tests.
  eng::Time::SetTimeScale(1);
}

}  // namespace
