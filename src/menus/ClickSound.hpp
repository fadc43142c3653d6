#pragma once
// Plays the audio source of its object each time the button there is pressed or the toggle
// there turns on, so that a layout that sets a control's own calls need not repeat the sound.
#include "platform/engine/Component.hpp"

class ClickSound : public eng::Component {
 public:
  void Awake() override;
};
