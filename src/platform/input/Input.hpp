#pragma once
// What the player does with keyboard, mouse, touch and gamepad, as the game reads it. The
// platform layer (window events, or a test, or the bot) feeds it between frames; "down" and
// "up" edges and the per-frame deltas hold for exactly one frame.
//
// Pointer positions are in screen pixels with the origin at the bottom-left, y up.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.hpp"

namespace eng {

enum class Key {
  Up, Down, Left, Right, W, A, S, D, Space, LeftShift, RightShift, Escape, Return, Tab,
  Backspace, Delete, Home, End, F11, P, R, C, LeftAlt, LeftControl, Count
};

struct Touch {
  int fingerId = 0;
  Vec2 position;
  enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

class Input {
 public:
  // Axes: "Horizontal" and "Vertical" (keys or stick, -1..1), "Mouse X" and "Mouse Y"
  // (pointer movement this frame, in pixels scaled by 0.1 as a mouse axis reads), "Mouse ScrollWheel"
  // (wheel steps this frame, 0.1 a notch), and any axis the platform sets by name
  // (gamepad triggers and sticks: "Throttle", "Brake", "Steer").
  static float GetAxis(std::string_view name);

  static bool GetKey(Key k);
  static bool GetKeyDown(Key k);
  static bool GetKeyUp(Key k);
  // 0 left (or the first finger), 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();
  static Vec2 mouseDelta();
  static float scrollDelta();
  static const std::vector<Touch>& touches();
  // Text typed this frame (UTF-8), for focused text fields.
  static const std::string& inputString();
  // Escape on a desktop, the back key on a phone.
  static bool BackKeyDown() { return GetKeyDown(Key::Escape); }

  // Feeding, from the platform layer or a test.
  static void SetKey(Key k, bool down);
  static void SetMouseButton(int button, bool down);
  static void SetMousePosition(Vec2 p);
  static void AddScroll(float notches);
  static void SetAxis(const std::string& name, float value);
  static void SetTouches(std::vector<Touch> touches);
  static void AddText(const std::string& utf8);
  // Forgets every held key, button and axis (focus lost).
  static void ReleaseAll();

  // Ends the frame's edges and deltas; the engine calls it after the frame.
  static void EndFrame();
};

}  // namespace eng
