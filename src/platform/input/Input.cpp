/*
 * Keeps one shared input state that the feeding calls write and the game reads. Keys and buttons
 * are stored as current levels beside a copy from the previous frame, and an edge is the
 * difference between the two. EndFrame makes that copy and clears the per-frame amounts, so it has
 * to run after the game's reads; the subsystem here calls it after late update.
 */
#include "platform/input/Input.hpp"

#include <array>
#include <map>

#include "platform/engine/Engine.hpp"

namespace eng {
namespace {

// Count must stay the last enumerator, since it sizes the key arrays.
constexpr int kKeys = int(Key::Count);
constexpr int kButtons = 3;

struct State {
  std::array<bool, kKeys> key{}, keyPrev{};
  std::array<bool, kButtons> button{}, buttonPrev{};
  Vec2 mouse, mouseAtFrameStart;
  bool mouseKnown = false;
  float scroll = 0;
  // The transparent comparator lets GetAxis look up a string_view without building a string.
  std::map<std::string, float, std::less<>> axes;
  std::vector<Touch> touches;
  std::string text;
};

State& S() {
  static State s;
  return s;
}

// Opposite directions cancel to 0, and holding both keys of one direction still counts as 1.
float KeyAxis(Key negA, Key negB, Key posA, Key posB) {
  float v = 0;
  if (S().key[size_t(negA)] || S().key[size_t(negB)]) v -= 1;
  if (S().key[size_t(posA)] || S().key[size_t(posB)]) v += 1;
  return v;
}

float Clamp1(float v) { return v < -1 ? -1 : (v > 1 ? 1 : v); }

class InputFrame final : public Subsystem {
 public:
  // Each engine starts with nothing held and the pointer not yet seen.
  InputFrame() { S() = State{}; }
  void AfterLateUpdate() override { Input::EndFrame(); }
};

// Initialising this constant registers the subsystem, so no other code has to name InputFrame.
[[maybe_unused]] const bool registered =
    Engine::RegisterSubsystem([] { return std::make_unique<InputFrame>(); });

}  // namespace

float Input::GetAxis(std::string_view name) {
  State& s = S();
  auto it = s.axes.find(name);
  float set = it == s.axes.end() ? 0.0f : it->second;
  // Stick and keys are added, then limited: a stick at -0.4 with the right key held gives 0.6,
  // while 0.6 with the same key gives 1.
  if (name == "Horizontal") return Clamp1(set + KeyAxis(Key::Left, Key::A, Key::Right, Key::D));
  if (name == "Vertical") return Clamp1(set + KeyAxis(Key::Down, Key::S, Key::Up, Key::W));
  if (name == "Mouse X") return mouseDelta().x * 0.1f + set;
  if (name == "Mouse Y") return mouseDelta().y * 0.1f + set;
  if (name == "Mouse ScrollWheel") return s.scroll * 0.1f + set;
  return set;
}

bool Input::GetKey(Key k) { return S().key[size_t(k)]; }
bool Input::GetKeyDown(Key k) { return S().key[size_t(k)] && !S().keyPrev[size_t(k)]; }
bool Input::GetKeyUp(Key k) { return !S().key[size_t(k)] && S().keyPrev[size_t(k)]; }

bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().button[size_t(b)]; }
bool Input::GetMouseButtonDown(int b) {
  // The range tests come first, so an unknown button reads as not pressed and never indexes the
  // array.
  return b >= 0 && b < kButtons && S().button[size_t(b)] && !S().buttonPrev[size_t(b)];
}
bool Input::GetMouseButtonUp(int b) {
  return b >= 0 && b < kButtons && !S().button[size_t(b)] && S().buttonPrev[size_t(b)];
}

Vec2 Input::mousePosition() { return S().mouse; }
Vec2 Input::mouseDelta() { return S().mouseKnown ? S().mouse - S().mouseAtFrameStart : Vec2{}; }
float Input::scrollDelta() { return S().scroll; }
const std::vector<Touch>& Input::touches() { return S().touches; }
const std::string& Input::inputString() { return S().text; }

void Input::SetKey(Key k, bool down) { S().key[size_t(k)] = down; }
void Input::SetMouseButton(int b, bool down) {
  if (b >= 0 && b < kButtons) S().button[size_t(b)] = down;
}
void Input::SetMousePosition(Vec2 p) {
  if (!S().mouseKnown) S().mouseAtFrameStart = p;  // the first position is no movement
  S().mouseKnown = true;
  S().mouse = p;
}
// Adds up, so several wheel events within one frame all count.
void Input::AddScroll(float notches) { S().scroll += notches; }
// The value holds until it is set again or ReleaseAll clears it; EndFrame leaves axes alone.
void Input::SetAxis(const std::string& name, float value) { S().axes[name] = value; }
void Input::SetTouches(std::vector<Touch> touches) { S().touches = std::move(touches); }
void Input::AddText(const std::string& utf8) { S().text += utf8; }

// The previous-frame copies are kept, so a key that was held still gives its "up" edge in the next
// frame read.
void Input::ReleaseAll() {
  S().key.fill(false);
  S().button.fill(false);
  S().axes.clear();
  S().touches.clear();
}

void Input::EndFrame() {
  State& s = S();
  s.keyPrev = s.key;
  s.buttonPrev = s.button;
  s.mouseAtFrameStart = s.mouse;
  s.scroll = 0;
  s.text.clear();
  // Ended touches are gone after the frame that reported them.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
  // A finger that sends no further event stays in the list as Stationary, so Began is seen for one
  // frame.
  for (Touch& t : s.touches)
    if (t.phase == Touch::Phase::Began || t.phase == Touch::Phase::Moved) t.phase = Touch::Phase::Stationary;
}

}  // namespace eng
