/*
 * Drains SDL's queue once a frame and turns it into the game's input state. Poll first takes the
 * window's size and applies the sleep and text-input switches, then passes each event to Handle,
 * and last mixes the driving axes. Keys and pad buttons are recorded per device and merged in
 * SetKeySource, while stick and trigger readings wait in the pad fields until UpdateDrivingAxes.
 * Losing focus clears these records, because releases may then go unreported.
 */
#include "platform/window/EventPump.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/window/Window.hpp"

namespace eng {

std::optional<Key> KeyForScancode(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    // The Back key of a phone acts as Escape.
    case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_AC_BACK: return Key::Escape;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_F11: return Key::F11;
    case SDL_SCANCODE_P: return Key::P;
    case SDL_SCANCODE_R: return Key::R;
    case SDL_SCANCODE_C: return Key::C;
    default: return std::nullopt;
  }
}

std::optional<Key> KeyForButton(SDL_GameControllerButton b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return Key::Return;
    case SDL_CONTROLLER_BUTTON_B: case SDL_CONTROLLER_BUTTON_BACK: return Key::Escape;
    case SDL_CONTROLLER_BUTTON_X: return Key::Space;
    case SDL_CONTROLLER_BUTTON_Y: return Key::C;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::LeftShift;
    case SDL_CONTROLLER_BUTTON_START: return Key::P;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    default: return std::nullopt;
  }
}

float AxisValue(Sint16 raw) {
  constexpr float kDeadZone = 0.15f;
  // -32768 / 32767 falls just below -1, so the low end is cut.
  float v = std::max(-1.0f, float(raw) / 32767.0f);
  float mag = std::fabs(v);
  if (mag < kDeadZone) return 0;
  // What lies beyond the dead zone is stretched to start at 0, so there is no jump at its edge:
  // 0.575 gives (0.575 - 0.15) / 0.85 = 0.5. The sign is put back last.
  return std::copysign((mag - kDeadZone) / (1 - kDeadZone), v);
}

EventPump::EventPump(Window* window) : window_(window) {
  // A failure here is only logged; keyboard, mouse and touch do not depend on it.
  if (window_ && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warning(std::string("Gamepads are not available: ") + SDL_GetError());
  // Touches are read as touches; SDL's mouse events made from them would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

EventPump::~EventPump() {
  // The pads are closed before the subsystem they belong to is shut down.
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  if (window_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void EventPump::SetScreen(int width, int height, float pixelScale) {
  width_ = width;
  height_ = height;
  pixelScale_ = pixelScale;
}

void EventPump::Poll() {
  // The size comes before the events, since pointer and finger positions are scaled by it.
  if (window_) SetScreen(window_->width(), window_->height(), window_->pixelScale());
  ApplyScreenSleep();
  ApplyTextInput();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  // This runs after the queue is empty, so the axes include the keys and sticks of this very poll.
  UpdateDrivingAxes();
}

// Keys read here already include pad buttons, so the pad's arrows steer too. Opposite steering
// keys cancel out, and key and stick are added and then clamped: 0.4 + 1 becomes 1. Throttle and
// brake take the stronger source instead, so a half-pulled trigger with W held gives 1.
void EventPump::UpdateDrivingAxes() {
  auto held = [](Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b); };
  float keySteer = (held(Key::Right, Key::D) ? 1.0f : 0.0f) - (held(Key::Left, Key::A) ? 1.0f : 0.0f);
  Input::SetAxis("Steer", Clamp(padSteer_ + keySteer, -1, 1));
  Input::SetAxis("Throttle", std::max(padThrottle_, held(Key::Up, Key::W) ? 1.0f : 0.0f));
  Input::SetAxis("Brake", std::max(padBrake_, held(Key::Down, Key::S) ? 1.0f : 0.0f));
  Input::SetAxis("Handbrake", Input::GetKey(Key::Space) ? 1.0f : 0.0f);
  Input::SetAxis("Nitro", held(Key::LeftShift, Key::RightShift) ? 1.0f : 0.0f);
}

// Each device keeps its own record, and the game sees a key as down while either holds it. Letting
// go of Space on the keyboard therefore does not release it while the pad's X is still pressed.
void EventPump::SetKeySource(Key k, bool down, bool gamepad) {
  (gamepad ? gamepad_ : keyboard_)[size_t(k)] = down;
  Input::SetKey(k, keyboard_[size_t(k)] || gamepad_[size_t(k)]);
}

void EventPump::SetPointer(float windowX, float windowY) {
  // SDL counts y down from the top in window units, the game up from the bottom in pixels: with
  // height 1000 and scale 2, a window y of 100 becomes 800.
  Input::SetMousePosition({windowX * pixelScale_, float(height_) - windowY * pixelScale_});
}

void EventPump::OnFinger(const SDL_TouchFingerEvent& f, Touch::Phase phase) {
  // SDL names fingers with 64-bit ids; the game sees small ones, reused once a finger lifts.
  std::vector<SDL_FingerID>& ids = fingerIds_;
  auto it = std::find(ids.begin(), ids.end(), f.fingerId);
  if (it == ids.end()) {
    if (phase != Touch::Phase::Began) return;  // a finger that went down before the window saw it
    auto freeSlot = std::find(ids.begin(), ids.end(), SDL_FingerID(-1));
    it = freeSlot != ids.end() ? freeSlot : ids.insert(ids.end(), SDL_FingerID(-1));
    *it = f.fingerId;
  }
  // The slot's index is the id the game sees, so it stays the same for as long as the finger is
  // down.
  int id = int(it - ids.begin());
  // SDL gives finger positions as fractions of the window, so they need no pixel scale; y is
  // flipped as for the mouse.
  Vec2 pos{f.x * float(width_), (1 - f.y) * float(height_)};

  touches_ = Input::touches();  // the frame's end has aged the phases since the last event
  auto t = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& x) { return x.fingerId == id; });
  if (t == touches_.end()) t = touches_.insert(touches_.end(), Touch{id, pos, phase});
  t->position = pos;
  t->phase = phase;
  Input::SetTouches(touches_);

  // The first finger down acts as the left mouse button. Others leave the pointer alone, and when
  // it lifts, only a newly placed finger can take over, not one already resting.
  if (phase == Touch::Phase::Began && pointerFinger_ < 0) pointerFinger_ = id;
  if (id == pointerFinger_) {
    Input::SetMousePosition(pos);
    Input::SetMouseButton(0, phase != Touch::Phase::Ended);
    if (phase == Touch::Phase::Ended) pointerFinger_ = -1;
  }
  // The slot is marked free rather than erased, because erasing would shift the ids of the fingers
  // still down.
  if (phase == Touch::Phase::Ended) *it = SDL_FingerID(-1);
}

void EventPump::OnFocus(bool focused) {
  if (!focused) {
    // Keys let go while another window has the keyboard never report their release.
    keyboard_.fill(false);
    gamepad_.fill(false);
    // Without this, UpdateDrivingAxes would go on using the last stick and trigger readings.
    padSteer_ = padThrottle_ = padBrake_ = 0;
    Input::ReleaseAll();
  }
  Application::NotifyFocus(focused);
}

void EventPump::OnMinimised(bool minimised) {
  // Several events can report one change, such as hidden and minimised, so the application hears
  // only of real changes.
  if (minimised == minimised_) return;
  minimised_ = minimised;
  Application::NotifyPause(minimised);
}

void EventPump::ApplyTextInput() {
  // SDL's text input (and a phone's on-screen keyboard) is on only while a text field has focus.
  bool wanted = false;
  if (Engine::Exists())
    for (Component* c : Engine::Get().AllComponents())
      if (auto* field = dynamic_cast<InputField*>(c); field && field->isFocused() && field->isActiveAndEnabled()) {
        wanted = true;
        break;
      }
  // The state is empty at first and an empty optional equals neither true nor false, so the first
  // call applies the setting; later ones call SDL only on a change.
  if (textInput_ == wanted) return;
  textInput_ = wanted;
  if (wanted) SDL_StartTextInput();
  else SDL_StopTextInput();
}

void EventPump::ApplyScreenSleep() {
  bool allowed = Application::screenSleepAllowed();
  // As with text input, the first call gets through because nothing has been applied yet.
  if (sleepApplied_ == allowed) return;
  sleepApplied_ = allowed;
  if (allowed) SDL_EnableScreenSaver();
  else SDL_DisableScreenSaver();
}

void EventPump::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: Application::Quit(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      // Repeats are ignored, or holding F11 would keep flipping the window. The key still reaches
      // the game below.
      if (down && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11 && window_) window_->ToggleFullscreen();
      if (auto k = KeyForScancode(e.key.keysym.scancode)) SetKeySource(*k, down, false);
      break;
    }
    case SDL_TEXTINPUT: Input::AddText(e.text.text); break;
    case SDL_MOUSEMOTION:
      // Mouse events made from touches are dropped, since OnFinger already moves the pointer.
      if (e.motion.which != SDL_TOUCH_MOUSEID) SetPointer(float(e.motion.x), float(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                   : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      // The position is set before the button, so a press is seen where it happened. Other buttons
      // map to -1 and only move the pointer.
      SetPointer(float(e.button.x), float(e.button.y));
      if (button >= 0) Input::SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float notches = float(e.wheel.y);
      // A flipped wheel reports its values reversed, so they are turned back to one direction.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      Input::AddScroll(notches);
      break;
    }
    case SDL_FINGERDOWN: OnFinger(e.tfinger, Touch::Phase::Began); break;
    case SDL_FINGERMOTION: OnFinger(e.tfinger, Touch::Phase::Moved); break;
    case SDL_FINGERUP: OnFinger(e.tfinger, Touch::Phase::Ended); break;
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, but on removal it is an instance id, which is why the
      // removal case compares ids taken from the open controllers.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        controllers_.push_back(c);
        Log::Info(std::string("Gamepad connected: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed"));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(controllers_, [&](SDL_GameController* c) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which) return false;
        SDL_GameControllerClose(c);
        return true;
      });
      gamepad_.fill(false);
      // With the pad's record cleared, each key falls back to what the keyboard holds, so a key
      // pressed there stays down.
      for (size_t k = 0; k < keyboard_.size(); ++k) Input::SetKey(Key(k), keyboard_[k]);
      padSteer_ = padThrottle_ = padBrake_ = 0;
      // Unlike the driving axes, these two are not recomputed on each poll, so a stick held over
      // at removal would keep its value.
      Input::SetAxis("Horizontal", 0);
      Input::SetAxis("Vertical", 0);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto k = KeyForButton(SDL_GameControllerButton(e.cbutton.button)))
        SetKeySource(*k, e.type == SDL_CONTROLLERBUTTONDOWN, true);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      float v = AxisValue(e.caxis.value);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          // The reading is kept to be mixed with the keys later, while "Horizontal" takes it
          // directly.
          padSteer_ = v;
          Input::SetAxis("Horizontal", v);
          break;
        case SDL_CONTROLLER_AXIS_LEFTY: Input::SetAxis("Vertical", -v); break;  // stick up is negative
        // Triggers rest at 0, so a negative reading counts as not pulled.
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: padThrottle_ = std::max(0.0f, v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: padBrake_ = std::max(0.0f, v); break;
        default: break;
      }
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: OnFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: OnFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: case SDL_WINDOWEVENT_HIDDEN: OnMinimised(true); break;
        case SDL_WINDOWEVENT_RESTORED: case SDL_WINDOWEVENT_SHOWN: case SDL_WINDOWEVENT_MAXIMIZED: OnMinimised(false); break;
        default: break;
      }
      break;
    // Mobile systems report leaving and returning this way; both share the minimised flag with the
    // window events, so one pause is not announced twice.
    case SDL_APP_WILLENTERBACKGROUND: OnMinimised(true); break;
    case SDL_APP_DIDENTERFOREGROUND: OnMinimised(false); break;
    default: break;
  }
}

}  // namespace eng
