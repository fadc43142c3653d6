// Keyframed states from layout data, and particles that repeat under a seed.
#include "platform/anim/Animator.hpp"

#include <gtest/gtest.h>

#include "platform/anim/ParticleSystem.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestEngine.hpp"

namespace {

// Sixty of these steps make one second, so the frame counts in the tests are seconds times 60.
constexpr float kFrame = 1.0f / 60.0f;

// Reads the states as a layout would.
void ReadStates(eng::Animator& a, const char* json) {
  eng::LoadContext ctx("test");
  // The text goes through the registered "states" field rather than C++ assignments, so the key
  // names and value shapes used in data are tested along with the playback.
  eng::Registry::Find("Animator")->FindField("states")->read(&a, eng::json::parse(json), ctx);
}

TEST(Animator, PlaysStatesFromDataOnScaledOrRealTime) {
  test::EngineFixture f;
  eng::GameObject* platform = eng::GameObject::Create("Platform");
  eng::GameObject* lamp = eng::GameObject::Create("Lamp", &platform->transform());
  eng::Text* label = lamp->AddComponent<eng::Text>();
  auto* a = platform->AddComponent<eng::Animator>();
  ReadStates(*a, R"([
    {"name": "Move", "loop": true, "tracks": [
      {"property": "Position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [10, 0, 0]}]}]},
    {"name": "BLINK", "tracks": [
      {"path": "Lamp", "property": "Alpha", "keys": [{"time": 0, "value": [1]}, {"time": 0.5, "value": [0]}]}]}])");
  a->Play("Move");
  // 60 frames are 1 s, half of the 2 s track from 0 to 10, so x is 5.
  f.engine->RunFrames(60, kFrame);
  EXPECT_NEAR(platform->transform().localPosition().x, 5, 1e-3);
  f.engine->RunFrames(90, kFrame);  // 2.5 s: looped round to 0.5 s
  EXPECT_NEAR(platform->transform().localPosition().x, 2.5f, 1e-3);

  a->speed = 2;
  a->Play("BLINK");
  // 15 frames are 0.25 s, which speed 2 turns into 0.5 s of state time. That is the last key, and
  // BLINK does not loop, so it ends with alpha at 0.
  f.engine->RunFrames(15, kFrame);
  EXPECT_NEAR(label->color.a, 0, 1e-3);
  EXPECT_FALSE(a->isPlaying());

  eng::Time::SetTimeScale(0);
  a->updateMode = eng::AnimatorUpdateMode::UnscaledTime;
  a->Play("BLINK");
  // Scaled time stands still here, so only real time can move the state. Speed is still 2: 6
  // frames give 0.2 s of state time, and alpha is 1 - 0.2 / 0.5 = 0.6.
  f.engine->RunFrames(6, kFrame);
  EXPECT_NEAR(label->color.a, 0.6f, 1e-3);
  eng::Time::SetTimeScale(1);

  eng::LogCapture log;
  a->Play("Missing");
  // The repeated call must not add a second log line, and neither failed call may replace the
  // current state.
  a->Play("Missing");
  EXPECT_EQ(log.Count("Animator on 'Platform' has no state 'Missing'"), 1);
  EXPECT_EQ(a->currentState(), "BLINK");
}

std::vector<eng::Vec3> RunParticles(std::uint64_t seed) {
  test::EngineFixture f;
  eng::Random::Seed(seed);
  auto* p = eng::GameObject::Create("Sparks")->AddComponent<eng::ParticleSystem>();
  p->emissionRate = 30;
  p->startLifetime = 10;
  p->duration = 1;
  p->looping = false;
  p->bursts = {{0.5f, 7}};
  f.engine->RunFrames(60, kFrame);
  std::vector<eng::Vec3> out;
  for (auto& particle : p->particles()) out.push_back(particle.position);
  // 30 per second for 1 s make 30, and the burst at 0.5 s adds 7. The lifetime of 10 s keeps the
  // first ones from expiring before the count.
  EXPECT_EQ(p->particles().size(), 37u);
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->isPlaying());  // its particles still fly
  p->Stop(true);
  EXPECT_FALSE(p->isPlaying());
  return out;
}

TEST(ParticleSystem, EmitsByRateAndBurstsAndRepeatsUnderASeed) {
  auto a = RunParticles(7), b = RunParticles(7);
  EXPECT_EQ(a, b);
}

}  // namespace
