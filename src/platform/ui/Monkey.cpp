/*
 * Drives the game with random input when the command line asks for it. The option stores a seed,
 * the start hook seeds the random generator and adds the monkey to the engine, and the finish hook
 * prints what it did. Each frame it first carries on the actions under way, then may begin
 * another. Presses, touches and axis settings last a counted number of frames and are then
 * released, through the same Input state that the game reads.
 */
#include "platform/ui/Monkey.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/engine/CommandLine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/ui/UiSystem.hpp"

namespace eng {
namespace {

bool g_requested = false;
std::uint64_t g_seed = 0;
// Observes only: the engine owns the monkey, so this must not be used once the engine has
// destroyed it.
Monkey* g_monkey = nullptr;

// Exists for its initializer, which registers the option and both hooks during static
// initialization. Each registration runs only if the one before it returned true.
[[maybe_unused]] const bool option =
    CommandLine::Add({"--monkey", "SEED",
                      "press random buttons, keys, touches and drags on every screen; SEED fixes every random draw",
                      [](const std::string& value) {
                        try {
                          size_t used = 0;
                          g_seed = std::stoull(value, &used);
                          // stoull stops at the first non-digit and accepts a minus sign by
                          // wrapping, so "12x" and "-5" have to be refused here. Text without
                          // digits, or too large a number, throws instead.
                          if (used != value.size() || value[0] == '-') return std::string("takes a whole number");
                        } catch (...) {
                          return std::string("takes a whole number");
                        }
                        // Set last, so a refused value does not start the monkey.
                        g_requested = true;
                        return std::string();
                      }}) &&
    CommandLine::OnStart([] {
      if (!g_requested) return;
      // Seeding comes before the monkey is added, so all its draws follow from the seed.
      Random::Seed(g_seed);
      g_monkey = Engine::Get().AddSubsystem(std::make_unique<Monkey>());
    }) &&
    CommandLine::OnFinish([] {
      if (g_monkey) std::printf("%s\n", g_monkey->Summary().c_str());
    });

// Keys as a keyboard or a phone's back key gives them; driving keys are held longer.
constexpr Key kKeys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::W, Key::A, Key::S, Key::D, Key::Space,
                         Key::LeftShift, Key::RightShift, Key::Escape, Key::Return, Key::Tab, Key::Backspace,
                         Key::Delete, Key::Home, Key::End, Key::P, Key::R, Key::C, Key::LeftAlt, Key::LeftControl};

// Text a player types or pastes: plain, accented, right-to-left, wide, emoji, long, and empty.
const char* const kTexts[] = {"a", "Zoë", "Driver 7", "مرحبا", "日本語テキスト", "नमस्ते", "😀🏁", " ", "",
                              "A very long name that does not fit in any field of the game at all, typed on and on"};

// Set together and zeroed together, so an axis added here is released as well.
const char* const kAxes[] = {"Throttle", "Brake", "Steer", "Horizontal", "Vertical"};

// Whether something on the object or above it takes the pointer.
bool TakesPointer(const GameObject* g) {
  // Climbs through the parents because the drawn object is often not the one that reacts: a label
  // counts when an enabled button above it handles the pointer.
  for (const Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (c->alive() && c->enabled())
        if (auto* u = dynamic_cast<const UiElement*>(c.get()); u && u->handles()) return true;
  return false;
}

}  // namespace

Vec2 Monkey::RandomPoint() const {
  // Without a UI system a 1280 x 720 screen is assumed.
  Vec2 size = UiSystem::Get() ? UiSystem::Get()->screenSize() : Vec2{1280, 720};
  return {Random::Range(0.0f, size.x), Random::Range(0.0f, size.y)};
}

// Aims `pointer_` at a random drawn element that takes the pointer, without pressing. On false
// `pointer_` is unchanged, and the caller must choose a point itself.
bool Monkey::TapElement() {
  UiSystem* ui = UiSystem::Get();
  if (!ui) return false;
  std::vector<DrawItem> items = ui->DrawList();
  std::erase_if(items, [](const DrawItem& d) { return !TakesPointer(d.object) || d.rect.width <= 0 || d.rect.height <= 0; });
  if (items.empty()) return false;
  const DrawItem& d = items[size_t(Random::Range(0, int(items.size())))];
  // Stays a tenth away from each edge: an element 200 wide at x = 100 is hit between 120 and 280.
  pointer_ = {d.rect.x + d.rect.width * Random::Range(0.1f, 0.9f), d.rect.y + d.rect.height * Random::Range(0.1f, 0.9f)};
  return true;
}

void Monkey::Start() {
  // The bounds below are cumulative, so a branch's share is the difference from the one before:
  // drags get 57 - 45 = 12 in 100.
  int pick = Random::Range(0, 100);
  if (pick < 35) {  // tap what the screen shows
    if (!TapElement()) pointer_ = RandomPoint();
    pointerDown_ = true;
    pointerStep_ = {};
    pointerFrames_ = Random::Range(1, 4);
    Count("tap");
  } else if (pick < 45) {  // tap anywhere
    pointer_ = RandomPoint();
    pointerDown_ = true;
    pointerStep_ = {};
    pointerFrames_ = Random::Range(1, 30);
    Count("tap anywhere");
  } else if (pick < 57) {  // drag, from an element or anywhere
    // The element is tried only in the other half of the draws; if none is found, the drag starts
    // at a random point.
    if (Random::Value() < 0.5f || !TapElement()) pointer_ = RandomPoint();
    pointerDown_ = true;
    pointerFrames_ = Random::Range(3, 40);
    pointerStep_ = {Random::Range(-40.0f, 40.0f), Random::Range(-40.0f, 40.0f)};
    Count("drag");
  } else if (pick < 70) {
    Key k = kKeys[Random::Range(0, int(std::size(kKeys)))];
    // Depends on the order of Key's enumerators: those up to D, and Space, may be held up to 119
    // frames, the others up to 3.
    heldKeys_.push_back({k, Random::Range(1, k <= Key::D || k == Key::Space ? 120 : 4)});
    Input::SetKey(k, true);
    Count("key");
  } else if (pick < 74) {
    heldKeys_.push_back({Key::Escape, 1});
    Input::SetKey(Key::Escape, true);
    Count("back");
  } else if (pick < 78) {
    // TapElement leaves its result in `pointer_`. Overwriting that is harmless here, as Start runs
    // only while no pointer press is under way.
    Vec2 at = Random::Value() < 0.5f && TapElement() ? pointer_ : RandomPoint();
    Input::SetMousePosition(at);
    Input::AddScroll(float(Random::Range(-3, 4)));
    Count("scroll");
  } else if (pick < 86) {  // fingers, one to three, on elements (the driving buttons) or anywhere
    int n = Random::Range(1, 4);
    for (int i = 0; i < n; ++i) {
      Vec2 at = Random::Value() < 0.6f && TapElement() ? pointer_ : RandomPoint();
      Vec2 step = Random::Value() < 0.3f ? Vec2{Random::Range(-20.0f, 20.0f), Random::Range(-20.0f, 20.0f)} : Vec2{};
      // A fresh id for every finger keeps a new touch from being taken for a continuing one.
      fingers_.push_back({nextFinger_++, at, step, Random::Range(1, 150)});
    }
    Count("touch");
  } else if (pick < 90) {
    Input::AddText(kTexts[Random::Range(0, int(std::size(kTexts)))]);
    Count("text");
  } else if (pick < 94) {
    for (const char* axis : kAxes) Input::SetAxis(axis, Random::Value() < 0.5f ? 0.0f : Random::Range(-1.0f, 1.0f));
    axisFrames_ = Random::Range(10, 200);
    Count("gamepad");
  } else {
    idleFrames_ = Random::Range(1, 60);
    Count("wait");
  }
}

void Monkey::Continue() {
  if (pointerDown_) {
    Input::SetMousePosition(pointer_);
    // A count of 1 gives one frame pressed, then a frame that sends the release. `pointerDown_`
    // stays true until that release has been sent.
    Input::SetMouseButton(0, pointerFrames_ > 0);
    pointer_ = pointer_ + pointerStep_;
    if (pointerFrames_-- <= 0) pointerDown_ = false;
  }
  for (auto& [key, frames] : heldKeys_)
    if (--frames <= 0) Input::SetKey(key, false);
  // Entries go only after the loop above has released their keys; dropped earlier, a key would
  // stay down.
  std::erase_if(heldKeys_, [](const auto& h) { return h.second <= 0; });
  // Axes keep the values they were given at the start, and are zeroed once, when the count reaches
  // 0.
  if (axisFrames_ > 0 && --axisFrames_ == 0)
    for (const char* axis : kAxes) Input::SetAxis(axis, 0);
  if (!fingers_.empty()) {
    std::vector<Touch> touches;
    for (Finger& f : fingers_) {
      Touch t;
      t.fingerId = f.id;
      t.position = f.position;
      // An id that Input does not yet list is a new finger. Testing this first makes every touch
      // report Began before any other phase.
      bool began = std::none_of(Input::touches().begin(), Input::touches().end(),
                                [&](const Touch& seen) { return seen.fingerId == f.id; });
      t.phase = began ? Touch::Phase::Began
                      : f.frames <= 0 ? Touch::Phase::Ended
                                      : (f.step.x != 0 || f.step.y != 0) ? Touch::Phase::Moved : Touch::Phase::Stationary;
      touches.push_back(t);
      f.position = f.position + f.step;
      --f.frames;
    }
    Input::SetTouches(touches);
    // Below zero, not at zero: a finger with 1 frame reports Began, drops to 0, reports Ended on
    // the next pass, and only then goes.
    std::erase_if(fingers_, [](const Finger& f) { return f.frames < 0; });
  }
}

void Monkey::AfterLateUpdate() {
  std::string scene = SceneManager::GetActiveScene().name;
  // Compares with the last entry only, so returning to an earlier scene lists it again.
  if (scenes_.empty() || scenes_.back() != scene) scenes_.push_back(scene);
  // Comes before the idle check, so held input is still released during a wait, and before Start,
  // so a new action takes its first step on the next call.
  Continue();
  if (idleFrames_ > 0) {
    --idleFrames_;
    return;
  }
  // A new action about every third frame, while earlier ones go on.
  if (!pointerDown_ && Random::Value() < 0.35f) Start();
  else if (pointerDown_ && Random::Value() < 0.1f) {
    // A second action while the pointer is held: a key or a finger beside the drag.
    Key k = kKeys[Random::Range(0, int(std::size(kKeys)))];
    heldKeys_.push_back({k, Random::Range(1, 10)});
    Input::SetKey(k, true);
    Count("key");
  }
}

// Gives one line such as "monkey: 3 tap, 1 key, scenes Menu Race", with the scenes in the order
// they were visited.
std::string Monkey::Summary() const {
  std::string s = "monkey:";
  for (const auto& [what, n] : actions_) s.append(" ").append(std::to_string(n)).append(" ").append(what).append(",");
  s += " scenes";
  for (const std::string& name : scenes_) s += " " + name;
  return s;
}

}  // namespace eng
