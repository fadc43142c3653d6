// The screen fader: one per process across scene loads, and its fades' timing and ends.
#include "menus/ScreenFader.hpp"

#include <gtest/gtest.h>

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Image.hpp"
#include "support/TestEngine.hpp"

namespace {

// Frame counts read as time with this step: 30 frames are 0.5 s and 60 are 1 s.
constexpr float kFrame = 1.0f / 60.0f;

struct FaderFixture : test::EngineFixture {
  FaderFixture() { EXPECT_TRUE(engine->LoadFirstScene("UiLab")); }
  // Instance is static and would outlive this test's engine. A derived destructor's body runs
  // before the base fixture is destroyed, so the pointer is cleared while the engine still exists.
  ~FaderFixture() { ScreenFader::Instance = nullptr; }
  eng::Image* image() { return ScreenFader::Instance->_image.get(); }
  int Faders() {
    int n = 0;
    for (eng::Component* c : engine->AllComponents())
      if (c && dynamic_cast<ScreenFader*>(c)) ++n;
    return n;
  }
};

TEST(ScreenFader, OneFaderSurvivesSceneLoadsAndKeepsWorking) {
  FaderFixture f;
  ASSERT_TRUE(ScreenFader::Instance);
  ScreenFader* first = ScreenFader::Instance.get();
  EXPECT_FALSE(f.image()->enabled());  // hidden until a fade
  ASSERT_TRUE(eng::SceneManager::LoadScene("UiLab"));
  f.engine->RunFrames(2, kFrame);
  EXPECT_EQ(ScreenFader::Instance.get(), first);
  EXPECT_EQ(f.Faders(), 1);  // the new scene's own fader removed its canvas
  int ended = 0;
  // FadeOut must enable the image and set alpha to 1 within the call, as no frame runs before the
  // next checks. After 30 of its 60 frames alpha is 1 - 30/60 = 0.5.
  ScreenFader::Instance->FadeOut(1, [&] { ++ended; }, true);
  EXPECT_TRUE(f.image()->enabled());
  EXPECT_EQ(f.image()->color.a, 1);
  f.engine->RunFrames(30, kFrame);
  EXPECT_NEAR(f.image()->color.a, 0.5f, 1e-3);
  f.engine->RunFrames(30, kFrame);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(f.image()->enabled());
  EXPECT_EQ(f.image()->color.r, 0);  // only the alpha moves
}

struct FadeCase {
  const char* name;
  bool realTime;
  float timeScale;
  bool ends;
};

// With a time scale of 0 a scaled fade gets no time, so it stays at alpha 0 and its callback never
// runs, while a real-time fade ends as usual.
const FadeCase kFades[] = {
    {"ScaledPlays", false, 1, true},
    {"ScaledHoldsAtScale0", false, 0, false},
    {"RealPlaysAtScale0", true, 0, true},
};

class ScreenFaderTimeBase : public ::testing::TestWithParam<FadeCase> {};

TEST_P(ScreenFaderTimeBase, FadeInCoversAndKeepsTheImageWhenAsked) {
  FaderFixture f;
  eng::Time::SetTimeScale(GetParam().timeScale);
  bool ended = false;
  ScreenFader::Instance->FadeIn(1, [&] { ended = true; }, GetParam().realTime, false);
  // One frame more than the 1 s fade needs, so a rounding error in the summed steps can't leave it
  // unfinished.
  f.engine->RunFrames(61, kFrame);
  EXPECT_EQ(ended, GetParam().ends);
  EXPECT_TRUE(f.image()->enabled());
  EXPECT_EQ(f.image()->color.a, GetParam().ends ? 1.0f : 0.0f);
  // The scale is set through a static call, so it is put back for whatever runs next.
  eng::Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(ScreenFader, ScreenFaderTimeBase, ::testing::ValuesIn(kFades),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenFader, FadeInOutCoversHoldsActsAndUncovers) {
  FaderFixture f;
  std::vector<std::string> calls;
  // The first argument covers both fades, half each: covering ends at 0.5 s, the hold of 0.5 s
  // ends at 1 s with the first callback, and uncovering ends at 1.5 s with the second.
  ScreenFader::Instance->FadeInOut(1, 0.5f, [&] { calls.push_back("between"); }, [&] { calls.push_back("end"); });
  f.engine->RunFrames(30, kFrame);  // 0.5 s: covered
  EXPECT_EQ(f.image()->color.a, 1);
  f.engine->RunFrames(29, kFrame);
  EXPECT_TRUE(f.image()->enabled());  // held covered
  EXPECT_TRUE(calls.empty());
  f.engine->RunFrames(1, kFrame);  // 1 s: the action
  EXPECT_EQ(calls, (std::vector<std::string>{"between"}));
  f.engine->RunFrames(31, kFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"between", "end"}));
  EXPECT_FALSE(f.image()->enabled());
  EXPECT_EQ(f.image()->color.a, 0);
}

}  // namespace
