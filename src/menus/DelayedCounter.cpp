/*
 * StartCounting replaces any running count with a new coroutine, which writes the label, triggers
 * the blink and waits, over and over until the end is passed. The text, animator and sound are
 * each optional.
 */
#include "menus/DelayedCounter.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/ui/Text.hpp"

void DelayedCounter::TakeComponents() {
  if (!textUi) textUi = GetComponent<eng::Text>();
  if (!animator) animator = GetComponent<eng::Animator>();
  if (!audioSfx) audioSfx = GetComponent<eng::AudioSource>();
}

void DelayedCounter::Awake() { TakeComponents(); }

void DelayedCounter::StartCounting(int start, int end) {
  // Covers a call that arrives before Awake has run.
  if (!textUi) TakeComponents();
  if (animator) animator->speed = 2;
  // Two counts running together would overwrite each other's numbers in the same label.
  StopCoroutine(count_);
  count_ = StartCoroutine(Count(start, end));
}

eng::Routine DelayedCounter::Count(int start, int end) {
  if (audioSfx) {
    audioSfx->loop = true;
    audioSfx->Play();
  }
  // Wide arithmetic: the distance between two ints, and a value one step past the end, need not
  // fit in an int.
  double increment = std::max(double(std::int64_t(end) - start) / 50.0, 1.0);
  // The fraction is dropped: 0 to 120 gives 2.4 and so steps of 2, while a distance under 100
  // counts by ones.
  std::int64_t step = std::int64_t(increment);
  for (std::int64_t value = start; value <= end; value += step) {
    if (textUi) textUi->text = std::to_string(value);
    if (animator) animator->Play("BLINK");
    co_await eng::WaitForSecondsRealtime(countingDelay);
  }
  // Steps can miss the end: 0 to 125 goes by 2 and stops at 124. An end below the start skips the
  // loop and is shown at once.
  if (textUi) textUi->text = std::to_string(end);
  if (audioSfx) audioSfx->Stop();
}

ENG_COMPONENT(DelayedCounter) {
  t.field("countingDelay", &DelayedCounter::countingDelay);
  t.field("textUi", &DelayedCounter::textUi);
  t.field("animator", &DelayedCounter::animator);
  t.field("audioSfx", &DelayedCounter::audioSfx);
}
