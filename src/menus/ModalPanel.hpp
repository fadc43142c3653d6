#pragma once
// A window over a screen (profile, settings, exit dialog, ...). While it is open, the keys and
// the gamepad move only between its own controls: the canvases below it take no navigation,
// and the selection moves into it when the player was navigating. It gives the selection back
// when it closes. The back key goes to the window opened last (its `onBack`); only while no
// window is open does a press belong to the screen below.
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {
class Canvas;
class Selectable;
}  // namespace eng

class ModalPanel : public eng::Component {
 public:
  eng::Ref<eng::Selectable> firstSelected;  // takes the selection when a navigating player opens it
  eng::Event onBack;                        // what the back key does to it (close it, as a rule)

  // The back key (on a device that has one) is held in a press that began while no window was
  // open; `justPressed` asks for the frame in which it went down only.
  static bool BackForScreen(bool justPressed = false);
  // The windows open now, the last opened last.
  static std::vector<ModalPanel*> OpenPanels();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::vector<eng::Ref<eng::Canvas>> silenced_;
  eng::Ref<eng::Selectable> previous_;
};
