#pragma once
// A key that presses an on-screen button of the driving screen (R resets the car, P and a
// gamepad's Start pause), so that keyboard and gamepad players reach what touch players tap.
// Nothing happens while the button is hidden or not interactable.
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

namespace eng {
class Button;
}

class KeyShortcut : public eng::Component {
 public:
  std::string key;  // a key's name: "R", "P", "Space", "Return", ...
  eng::Ref<eng::Button> button;

  void Start() override;
  void Update() override;

 private:
  int key_ = -1;
};
