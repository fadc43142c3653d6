/*
 * Presses a button from the keyboard: Start resolves the key's name to a code once, and Update
 * polls that code and presses the button if it can be pressed. An unresolved name leaves key_ at
 * -1, which switches Update off.
 */
#include "gameplay/KeyShortcut.hpp"

#include <utility>

#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"

void KeyShortcut::Start() {
  using eng::Key;
  // Names must match exactly, capitals included: "R" is found, "r" is not. A key missing from this
  // table cannot be used until it gets a row here.
  static const std::pair<const char*, Key> names[] = {
      {"Up", Key::Up}, {"Down", Key::Down}, {"Left", Key::Left}, {"Right", Key::Right}, {"W", Key::W},
      {"A", Key::A}, {"S", Key::S}, {"D", Key::D}, {"Space", Key::Space}, {"LeftShift", Key::LeftShift},
      {"RightShift", Key::RightShift}, {"Escape", Key::Escape}, {"Return", Key::Return}, {"Tab", Key::Tab},
      {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"Home", Key::Home}, {"End", Key::End},
      {"F11", Key::F11}, {"P", Key::P}, {"R", Key::R}, {"C", Key::C}};
  for (auto& [name, k] : names)
    if (key == name) key_ = int(k);
  // The component stays in the scene but does nothing; the warning names its object so that the
  // wrong entry can be found.
  if (key_ < 0) eng::Log::Warning("KeyShortcut on '" + gameObject().name + "': no key named '" + key + "'");
}

void KeyShortcut::Update() {
  if (key_ < 0 || !eng::Input::GetKeyDown(eng::Key(key_))) return;
  // The button's state is tested at the moment of the key press, so a button hidden and shown
  // again needs no new set-up.
  if (eng::Button* b = button.get(); b && b->isActiveAndEnabled() && b->IsInteractable()) b->Press();
}

ENG_COMPONENT(KeyShortcut) {
  t.field("key", &KeyShortcut::key);
  t.field("button", &KeyShortcut::button);
}
