#pragma once
// Turns SDL's events into what the game reads: eng::Input (keyboard, mouse, touch, gamepad,
// typed text), quitting, window focus and minimising (Application::NotifyFocus/NotifyPause),
// F11 full screen and the screen-sleep switch.
//
// Driving reads the axes "Steer", "Throttle", "Brake", "Handbrake" and "Nitro", made from the
// keyboard (arrows or WASD, Space, Shift) and the gamepad together. Gamepads go through SDL's
// game-controller mapping: the left stick steers (and moves UI selection as "Horizontal" and
// "Vertical"), the right trigger is the throttle, the left trigger the brake; buttons press the
// keys a keyboard player would (see KeyForButton). Typed text arrives while a text field has
// focus.
#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/input/Input.hpp"

namespace eng {

class Window;

// The keyboard key the game knows for an SDL scancode (physical position, so WASD stays put
// on other layouts).
std::optional<Key> KeyForScancode(SDL_Scancode code);
// The key a gamepad button stands for: A Return, B and Back Escape, X Space (handbrake),
// shoulders LeftShift (nitro), Y C (camera), Start P (pause), the pad's arrows the arrow keys.
std::optional<Key> KeyForButton(SDL_GameControllerButton button);
// A stick or trigger reading -32768..32767 as -1..1 with a dead zone around rest.
float AxisValue(Sint16 raw);

class EventPump {
 public:
  // `window` may be null (tests feed events to Handle directly with a screen size).
  explicit EventPump(Window* window);
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // Reads every waiting event and sets the driving axes; call once before each frame.
  void Poll();
  void Handle(const SDL_Event& e);
  void UpdateDrivingAxes();

  // The drawable size and pixels per window unit; Poll takes them from the window.
  void SetScreen(int width, int height, float pixelScale);

 private:
  void SetKeySource(Key k, bool down, bool gamepad);
  void OnFinger(const SDL_TouchFingerEvent& f, Touch::Phase phase);
  void SetPointer(float windowX, float windowY);
  void OnFocus(bool focused);
  void OnMinimised(bool minimised);
  void ApplyScreenSleep();
  void ApplyTextInput();

  Window* window_;
  int width_ = 0, height_ = 0;
  float pixelScale_ = 1;
  std::array<bool, size_t(Key::Count)> keyboard_{}, gamepad_{};
  std::vector<Touch> touches_;
  std::vector<SDL_FingerID> fingerIds_;  // SDL's finger ids by the game's small ones; -1 a free slot
  int pointerFinger_ = -1;  // the finger that drives the pointer, -1 none
  std::vector<SDL_GameController*> controllers_;
  float padSteer_ = 0, padThrottle_ = 0, padBrake_ = 0;
  bool minimised_ = false;
  std::optional<bool> sleepApplied_, textInput_;
};

}  // namespace eng
