#pragma once
// A number label that counts up from one value to another in visible steps on real time (it
// goes on while the game is paused), playing the animator state "BLINK" on every step and a
// looped tick sound while counting; it always ends on exactly the end value.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"

namespace eng {
class Animator;
class AudioSource;
class Text;
}  // namespace eng

class DelayedCounter final : public eng::Component {
 public:
  float countingDelay = 0.1f;  // real seconds between two shown values
  eng::Ref<eng::Text> textUi;
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::AudioSource> audioSfx;

  void StartCounting(int start, int end);

  void Awake() override;

 private:
  // Takes the text, animator and sound of its own object where none is set.
  void TakeComponents();
  eng::Routine Count(int start, int end);
  eng::RoutineHandle count_;
};
