#pragma once
// Escape (the phone's back key, a gamepad's B) on the gameplay screen: presses the button that
// backs out of what is open. Entries are tried in order; the first whose panel is open (or that
// names no panel) and whose button is active and interactable is pressed; an open panel named
// without a button (the loading overlay) takes the key and nothing is pressed.
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {
class Button;
}

struct BackKeyEntry {
  eng::Ref<eng::GameObject> panel;  // none: always
  eng::Ref<eng::Button> button;
  static void Reflect(eng::RecordBuilder<BackKeyEntry>& t);
};

class GameplayBackKey : public eng::Component {
 public:
  std::vector<BackKeyEntry> entries;

  // Presses the first button that applies; false when none does.
  bool Back();
  void Update() override;
};
