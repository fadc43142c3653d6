/*
 * Feeds hand-built SDL events to an EventPump that has no window and checks what the static Input
 * and Application classes then report. The fixture's helpers fill in one event and pass it to
 * Handle; those for keys and pads also call UpdateDrivingAxes, because the named axes are read
 * after that call. Input outlives a fixture, so SetUp and TearDown release whatever a test held.
 * The tests go from single keys to two devices at once, then pointer positions, then the loss of
 * focus or window.
 */
#include "platform/window/EventPump.hpp"

#include <gtest/gtest.h>

#include "platform/engine/Application.hpp"
#include "platform/engine/Engine.hpp"
#include "support/TestEngine.hpp"

namespace {

using eng::Input;
using eng::Key;

// Events straight into the pump, no window: a 1280 x 720 screen at two pixels per window unit.
struct EventPumpTest : ::testing::Test {
  test::EngineFixture fx;
  eng::EventPump pump{nullptr};
  void SetUp() override {
    Input::ReleaseAll();
    Input::EndFrame();
    pump.SetScreen(1280, 720, 2);
  }
  void TearDown() override {
    Input::ReleaseAll();
    Input::EndFrame();
  }
  void KeyEvent(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    pump.Handle(e);
    pump.UpdateDrivingAxes();
  }
  void PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = value;
    pump.Handle(e);
    pump.UpdateDrivingAxes();
  }
  void PadButton(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = Uint8(b);
    pump.Handle(e);
    pump.UpdateDrivingAxes();
  }
  // x and y are fractions of the window counted from its top left, as SDL gives them; the pump
  // scales them to the screen and turns y over.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    pump.Handle(e);
  }
  void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    pump.Handle(e);
  }
};

TEST_F(EventPumpTest, KeysDriveAndWasdMatchTheArrows) {
  struct Case {
    SDL_Scancode code;
    const char* axis;
    float value;
  } cases[] = {
      {SDL_SCANCODE_UP, "Throttle", 1}, {SDL_SCANCODE_W, "Throttle", 1},  {SDL_SCANCODE_DOWN, "Brake", 1},
      {SDL_SCANCODE_S, "Brake", 1},     {SDL_SCANCODE_LEFT, "Steer", -1}, {SDL_SCANCODE_A, "Steer", -1},
      {SDL_SCANCODE_RIGHT, "Steer", 1}, {SDL_SCANCODE_D, "Steer", 1},     {SDL_SCANCODE_SPACE, "Handbrake", 1},
      {SDL_SCANCODE_LSHIFT, "Nitro", 1}, {SDL_SCANCODE_RSHIFT, "Nitro", 1},
  };
  // The release before the next case matters: LEFT still held would set its -1 against the +1 of
  // RIGHT and give 0.
  for (const Case& c : cases) {
    KeyEvent(c.code, true);
    EXPECT_EQ(Input::GetAxis(c.axis), c.value) << SDL_GetScancodeName(c.code);
    KeyEvent(c.code, false);
    EXPECT_EQ(Input::GetAxis(c.axis), 0) << SDL_GetScancodeName(c.code) << " released";
  }
  KeyEvent(SDL_SCANCODE_LEFT, true);
  KeyEvent(SDL_SCANCODE_D, true);
  EXPECT_EQ(Input::GetAxis("Steer"), 0) << "left and right together cancel";
  KeyEvent(SDL_SCANCODE_ESCAPE, true);
  EXPECT_TRUE(Input::BackKeyDown()) << "Escape is the back key";
}

TEST_F(EventPumpTest, GamepadAndKeyboardDriveTogether) {
  PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384);
  // 16384 of 32767 is about 0.5; the dead zone of 0.15 is taken off and the rest stretched back to
  // 0..1, giving about 0.412.
  EXPECT_NEAR(Input::GetAxis("Throttle"), (0.5f - 0.15f) / 0.85f, 1e-3f);
  KeyEvent(SDL_SCANCODE_UP, true);
  EXPECT_EQ(Input::GetAxis("Throttle"), 1) << "the stronger of the two";
  // Throttle takes the larger of its sources, but steering adds them: +1 from the stick and -1
  // from the key give 0.
  PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  KeyEvent(SDL_SCANCODE_LEFT, true);
  EXPECT_NEAR(Input::GetAxis("Steer"), 0, 1e-3f) << "stick right, key left";
  PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 1000);
  EXPECT_EQ(eng::AxisValue(1000), 0) << "inside the dead zone";

  // A button and a key standing for the same key: released only when both are.
  PadButton(SDL_CONTROLLER_BUTTON_X, true);
  KeyEvent(SDL_SCANCODE_SPACE, true);
  PadButton(SDL_CONTROLLER_BUTTON_X, false);
  EXPECT_TRUE(Input::GetKey(Key::Space));
  KeyEvent(SDL_SCANCODE_SPACE, false);
  EXPECT_FALSE(Input::GetKey(Key::Space));
  PadButton(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_TRUE(Input::GetKey(Key::Escape)) << "B is back";
}

TEST_F(EventPumpTest, MouseAndTouchInScreenPixelsFromTheBottomLeft) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 100;
  e.motion.y = 60;
  pump.Handle(e);
  // x is 100 * 2 = 200 and y is 720 - 60 * 2 = 600, because SDL counts from the top and Input from
  // the bottom.
  EXPECT_EQ(Input::mousePosition(), (eng::Vec2{200, 600}));
  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 2;
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  pump.Handle(e);
  EXPECT_EQ(Input::scrollDelta(), -2);

  // This id does not fit in 32 bits, hence the small ids handed out. The finger lands at 0.25 *
  // 1280 = 320 and 720 - 0.25 * 720 = 540.
  Finger(SDL_FINGERDOWN, 9000000001, 0.25f, 0.25f);
  Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f);
  ASSERT_EQ(Input::touches().size(), 2u);
  EXPECT_EQ(Input::touches()[0].fingerId, 0) << "small ids for SDL's large ones";
  EXPECT_EQ(Input::touches()[1].fingerId, 1);
  EXPECT_EQ(Input::touches()[1].position, (eng::Vec2{960, 360}));
  EXPECT_TRUE(Input::GetMouseButton(0)) << "the first finger is the pointer";
  EXPECT_EQ(Input::mousePosition(), (eng::Vec2{320, 540}));
  Input::EndFrame();
  Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f);
  EXPECT_EQ(Input::touches()[0].phase, eng::Touch::Phase::Stationary);
  EXPECT_EQ(Input::touches()[1].phase, eng::Touch::Phase::Moved);
  EXPECT_EQ(Input::mousePosition(), (eng::Vec2{320, 540})) << "the second finger does not move the pointer";
  Finger(SDL_FINGERUP, 9000000001, 0.25f, 0.25f);
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The frame has to end first: with the lifted finger off the list id 0 is free, while finger 42
  // keeps id 1.
  Input::EndFrame();
  EXPECT_EQ(Input::touches().size(), 1u);
  Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f);
  EXPECT_EQ(Input::touches().back().fingerId, 0) << "a lifted finger's id is reused";
  Finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f);
  EXPECT_EQ(Input::touches().size(), 2u) << "a finger never seen going down is ignored";
}

TEST_F(EventPumpTest, FocusAndMinimisingReachTheGame) {
  std::vector<bool> pauses;
  int id = eng::Application::AddPauseListener([&](bool p) { pauses.push_back(p); });
  KeyEvent(SDL_SCANCODE_W, true);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_FALSE(Input::GetKey(Key::W)) << "held keys are let go";
  pump.UpdateDrivingAxes();
  EXPECT_EQ(Input::GetAxis("Throttle"), 0);
  // An event for another key must not bring W back from a state recorded before the focus was
  // lost.
  KeyEvent(SDL_SCANCODE_S, false);
  EXPECT_FALSE(Input::GetKey(Key::W)) << "and stay let go";
  // Minimised and hidden describe one disappearance, restored and shown one return, so the
  // listener must hear each pair as a single change.
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Window(SDL_WINDOWEVENT_HIDDEN);
  Window(SDL_WINDOWEVENT_RESTORED);
  Window(SDL_WINDOWEVENT_SHOWN);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false})) << "one pause and one resume";
  // The listener writes to the local vector by reference, so it has to go before the vector does.
  eng::Application::RemovePauseListener(id);
}

}  // namespace
