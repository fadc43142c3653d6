// The player's keys reach the car: SDL key events through the event pump drive the test
// track's car, as in a window (no display needed: SDL's event queue works without one).
#include <gtest/gtest.h>

#include "platform/engine/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/window/EventPump.hpp"
#include "support/TestEngine.hpp"

namespace {

struct KeyboardDriving : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    eng::Input::ReleaseAll();
    ASSERT_TRUE(fx.engine->LoadFirstScene("TestTrack"));
    eng::GameObject* player = eng::GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    car = player->GetComponent<eng::VehicleController>();
    ASSERT_NE(car, nullptr);
    Drive(60, {});  // settle on the wheels
  }
  void TearDown() override {
    eng::Input::ReleaseAll();
    eng::Input::EndFrame();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
  }
  // Holds `keys` for `frames` frames, then lets go of them.
  void Drive(int frames, std::initializer_list<SDL_Scancode> keys) {
    for (SDL_Scancode k : keys) Key(k, true);
    for (int i = 0; i < frames; ++i) {
      pump.Poll();
      fx.engine->Frame(1.0f / 60.0f);
    }
    for (SDL_Scancode k : keys) Key(k, false);
    pump.Poll();
  }
  test::EngineFixture fx;
  eng::EventPump pump{nullptr};
  eng::VehicleController* car = nullptr;
};

TEST_F(KeyboardDriving, WMovesTheCarForwardAndDSteersItRight) {
  eng::Vec3 start = car->transform().position();
  Drive(90, {SDL_SCANCODE_W});
  eng::Vec3 ahead = car->transform().position();
  EXPECT_GT(car->speed, 15) << "km/h after a second and a half of throttle";
  EXPECT_GT(ahead.z - start.z, 4);
  EXPECT_NEAR(ahead.x, start.x, 0.5f) << "straight on";

  Drive(45, {SDL_SCANCODE_W, SDL_SCANCODE_D});
  EXPECT_GT(car->transform().position().x, ahead.x + 0.3f) << "right is +x";
  EXPECT_EQ(eng::Input::GetAxis("Throttle"), 0) << "released";
}

TEST_F(KeyboardDriving, TheDownArrowBrakesToAStop) {
  Drive(90, {SDL_SCANCODE_UP});
  float fast = car->speed;
  ASSERT_GT(fast, 15);
  Drive(60, {SDL_SCANCODE_DOWN});
  EXPECT_LT(car->speed, fast * 0.5f);
}

}  // namespace
