#pragma once
// Works the UI as a player does, for tests and the bot: it feeds eng::Input (pointer position,
// button, wheel, keys, typed text) and runs frames, so every press goes through the same event
// system as the player's. Elements are named by object path ("Canvas/Panel/PlayBtn").
#include <optional>
#include <string>

#include "platform/engine/Math.hpp"
#include "platform/input/Input.hpp"

namespace eng {

class UiDriver {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // A point of the element's rect (fraction 0.5, 0.5 is its centre), in screen pixels, freshly
  // laid out; nothing when no active object has that path.
  static std::optional<Vec2> PointOf(const std::string& path, Vec2 fraction = {0.5f, 0.5f});
  // Pointer down over the element's centre for one frame, then up for one frame. False, with a
  // warning, when the path names no active object or something else lies on top of it there
  // (the press still goes to whatever is on top, as it would for a player).
  static bool Click(const std::string& path);
  // Presses at `from`, moves to `to` (fractions of the element's rect) over `steps` frames,
  // releases. The same checks as Click apply to the starting point.
  static bool Drag(const std::string& path, Vec2 from, Vec2 to, int steps = 8);
  // Wheel notches over the element's centre, for one frame.
  static bool Scroll(const std::string& path, float notches);
  // Text typed (or pasted) in one frame.
  static void Type(const std::string& utf8);
  // A key held for one frame and released the next.
  static void PressKey(Key k);

  static void PointerTo(Vec2 p);
  static void PointerDown();
  static void PointerUp();
  static void Frame(int count = 1);

 private:
  static bool OnTop(const std::string& path, Vec2 at);
  // Pointer down over the element for a frame: whether it was on top; nothing when not found.
  static std::optional<bool> Press(const std::string& path, Vec2 fraction, const char* what);
};

}  // namespace eng
