// Tween timing and callback order, on scaled and on real time, as the screens rely on them.
#include "platform/tween/Tween.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestEngine.hpp"

namespace {

// At 60 frames a second a 0.3 s tween takes 18 frames; the frame counts in these tests are worked
// out from this.
constexpr float kFrame = 1.0f / 60.0f;

// The label is created after the base fixture has been constructed, so the engine fixture is in
// place before the first game object.
struct TweenFixture : test::EngineFixture {
  eng::Text* text = eng::GameObject::Create("Label")->AddComponent<eng::Text>();
  std::vector<std::string> calls;
  void Frames(int n) { engine->RunFrames(n, kFrame); }
};

TEST(Tween, StepsInOrderAndEndsExactlyOnTime) {
  TweenFixture f;
  f.text->color.a = 0;
  std::vector<float> values;
  // No step or alpha here can give -1, so it marks a callback that has not run yet.
  float lastElapsed = -1;
  float alphaAtComplete = -1;
  eng::Tween::Alpha(*f.text, 1, 0.3f)
      .OnUpdate([&](float v, float elapsed) {
        values.push_back(v);
        lastElapsed = elapsed;
      })
      .OnComplete([&] { alphaAtComplete = f.text->color.a; });
  // One frame short of the end: 17 steps have run, the first already a frame's worth along at
  // 1/18.
  f.Frames(17);
  ASSERT_EQ(values.size(), 17u);
  EXPECT_NEAR(values[0], 1.0f / 18, 1e-4);  // linear by default
  EXPECT_NEAR(f.text->color.a, 17.0f / 18, 1e-4);
  EXPECT_EQ(alphaAtComplete, -1);
  f.Frames(1);
  EXPECT_EQ(values.back(), 1);
  EXPECT_FLOAT_EQ(lastElapsed, 0.3f);
  EXPECT_EQ(alphaAtComplete, 1);  // the end value is set before the completion callback
  // Further frames must not step a finished tween again.
  f.Frames(5);
  EXPECT_EQ(values.size(), 18u);
  EXPECT_EQ(eng::Tween::RunningCount(), 0);
}

// Whether a one-second tween finishes within about a second of frames, by the clock it follows and
// the time scale.
struct TimeBaseCase {
  const char* name;
  bool realTime;
  float timeScale;
  bool completes;
};

const TimeBaseCase kTimeBases[] = {
    {"ScaledAtScale1", false, 1, true},       {"ScaledStopsAtScale0", false, 0, false},
    {"ScaledCrawlsBehindPanels", false, 0.0001f, false}, {"RealAtScale0", true, 0, true},
    {"RealAtHalfScale", true, 0.5f, true},
};

class TweenTimeBase : public ::testing::TestWithParam<TimeBaseCase> {};

TEST_P(TweenTimeBase, OneSecondTween) {
  TweenFixture f;
  // The time scale is global, so it is put back to 1 at the end for the tests that follow.
  eng::Time::SetTimeScale(GetParam().timeScale);
  bool done = false;
  eng::Tween::Alpha(*f.text, 0, 1).SetIgnoreTimeScale(GetParam().realTime).OnComplete([&] { done = true; });
  // A second is 60 frames; the extra one absorbs rounding in the summed frame times.
  f.Frames(61);
  EXPECT_EQ(done, GetParam().completes);
  if (!GetParam().completes) {
    // At scale 0.0001 the 61 frames amount to about 0.0001 s, so the alpha has hardly left 1.
    EXPECT_GT(f.text->color.a, 0.99f);
  }
  eng::Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenTimeBase, ::testing::ValuesIn(kTimeBases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tween, DelayAppliesNothingAndTheStartIsReadAfterIt) {
  TweenFixture f;
  f.text->color.a = 1;
  int steps = 0;
  eng::Tween::Alpha(*f.text, 0, 0.5f).SetDelay(1).OnUpdate([&](float) { ++steps; });
  f.Frames(30);
  f.text->color.a = 0.5f;  // changed during the delay: the fade starts from here
  // 30 + 29 = 59 frames, one short of the one-second delay, so no step may have run.
  f.Frames(29);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(f.text->color.a, 0.5f);
  // 75 frames are 1.25 s, half way through the 0.5 s fade. From 0.5 that gives 0.25; a start read
  // at creation would give 0.5.
  f.Frames(16);  // 0.25 s past the delay
  EXPECT_NEAR(f.text->color.a, 0.25f, 1e-3);
  f.Frames(15);
  EXPECT_EQ(f.text->color.a, 0);
}

TEST(Tween, StopFreezesOrFinishes) {
  TweenFixture f;
  eng::Image* bar = eng::GameObject::Create("Bar")->AddComponent<eng::Image>();
  std::vector<std::string> calls;
  auto a = eng::Tween::Fill(*bar, 0, 1).OnUpdate([&](float) { calls.push_back("stepA"); }).OnComplete([&] {
    calls.push_back("doneA");
  });
  f.Frames(30);
  // A plain stop leaves the value where it is and skips the completion callback, so the last entry
  // stays a step.
  a.Stop();
  float frozen = bar->fillAmount;
  f.Frames(60);
  EXPECT_NEAR(frozen, 0.5f, 1e-3);
  EXPECT_EQ(bar->fillAmount, frozen);
  EXPECT_FALSE(a.running());
  EXPECT_EQ(calls.back(), "stepA");

  calls.clear();
  auto b = eng::Tween::Fill(*bar, 1, 1).OnUpdate([&](float v) { calls.push_back("stepB=" + std::to_string(int(v))); })
               .OnComplete([&] { calls.push_back("doneB"); });
  // Stopping with true jumps to the end value at once, without a frame: one update with 1, then
  // the completion.
  b.Stop(true);
  EXPECT_EQ(bar->fillAmount, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"stepB=1", "doneB"}));
  b.Stop(true);  // once over, stopping again does nothing
  EXPECT_EQ(calls.size(), 2u);
}

TEST(Tween, ChainedFromACompletionStartsInTheNextFrame) {
  TweenFixture f;
  std::vector<long> frames;
  eng::Tween::Value(0, 1, 0.05f, [&](float) { frames.push_back(eng::Time::frameCount()); }).OnComplete([&] {
    // Negative frame numbers tell the chained tween's steps from the first one's in the shared
    // list.
    eng::Tween::Value(0, 1, 0.05f, [&](float) { frames.push_back(-eng::Time::frameCount()); });
  });
  // Two frames more than the six steps need, so a surplus step would show up in the list.
  f.Frames(8);
  // 0.05 s is three frames: steps in frames 0, 1, 2, then the chained tween in 3, 4, 5.
  EXPECT_EQ(frames, (std::vector<long>{0, 1, 2, -3, -4, -5}));
}

TEST(Tween, EndsSilentlyWithItsTargetOrOwner) {
  TweenFixture f;
  bool called = false;
  eng::Tween::Alpha(*f.text, 0, 0.2f).OnComplete([&] { called = true; });
  eng::GameObject* owner = eng::GameObject::Create("Owner");
  // A value tween has no target object to end with, so its owner bounds its life. Its step sets
  // the flag too, so even a single update would fail the test.
  eng::Tween::Value(0, 1, 0.2f, [&](float) { called = true; }).SetOwner(*owner);
  // Both objects go before the first frame; the 30 frames after that outlast the 0.2 s tweens.
  eng::Engine::Get().Destroy(&f.text->gameObject());
  eng::Engine::Get().Destroy(owner);
  f.Frames(30);
  EXPECT_FALSE(called);
  EXPECT_EQ(eng::Tween::RunningCount(), 0);
}

TEST(Tween, ScaleAndLifetimeCountdownAsTheOffersUseThem) {
  TweenFixture f;
  eng::Transform& t = f.text->transform();
  t.SetLocalScale({0, 0, 0});
  eng::Tween::Scale(t, {1, 1, 1}, 0.3f).SetIgnoreTimeScale();
  eng::Image* bar = eng::GameObject::Create("Bar")->AddComponent<eng::Image>();
  std::vector<int> shown;
  // With scaled time almost standing still, both tweens can finish only on real time.
  eng::Time::SetTimeScale(0.0001f);
  eng::Tween::Fill(*bar, 0, 5).SetFrom(1).SetIgnoreTimeScale().OnUpdate([&](float, float elapsed) {
    // Truncating shows 5 for the whole first second and 4 from 1.0 s on; 0 appears only once
    // elapsed reaches the full 5 s.
    int left = 5 - int(std::trunc(elapsed));
    // Records a number only when it changes, so the list holds the countdown and not an entry per
    // frame.
    if (shown.empty() || shown.back() != left) shown.push_back(left);
  });
  f.Frames(5 * 60 + 2);
  eng::Time::SetTimeScale(1);
  EXPECT_EQ(t.localScale(), (eng::Vec3{1, 1, 1}));
  EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(bar->fillAmount, 0);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum's member table, so a curve listed there is tested without a change here.
  for (auto& [name, value] : eng::EnumInfo<eng::Ease>::Members()) {
    eng::Ease e = eng::Ease(value);
    // The ends are compared exactly, because a tween must land on its start and end values without
    // a remainder.
    EXPECT_EQ(eng::Evaluate(e, 0), 0) << name;
    EXPECT_EQ(eng::Evaluate(e, 1), 1) << name;
    EXPECT_TRUE(std::isfinite(eng::Evaluate(e, 0.37f))) << name;
  }
  // Worked by hand at one half: 1 - 0.5 * 0.5 = 0.75 easing out, 0.5 * 0.5 = 0.25 easing in.
  EXPECT_FLOAT_EQ(eng::Evaluate(eng::Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(eng::Evaluate(eng::Ease::InQuad, 0.5f), 0.25f);
  // Progress beyond 1 is held at the end value.
  EXPECT_FLOAT_EQ(eng::Evaluate(eng::Ease::Linear, 2), 1);
}

}  // namespace
