#include "menus/DelayedCounter.hpp"

#include <algorithm>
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
  if (!textUi) TakeComponents();
  if (animator) animator->speed = 2;
  StopCoroutine(count_);
  count_ = StartCoroutine(Count(start, end));
}

eng::Routine DelayedCounter::Count(int start, int end) {
  if (audioSfx) {
    audioSfx->loop = true;
    audioSfx->Play();
  }
  float increment = std::max(float(end - start) / 50.0f, 1.0f);
  long long step = static_cast<long long>(increment);
  for (long long value = start; value <= end; value += step) {
    if (textUi) textUi->text = std::to_string(value);
    if (animator) animator->Play("BLINK");
    co_await eng::WaitForSecondsRealtime(countingDelay);
  }
  if (textUi) textUi->text = std::to_string(end);
  if (audioSfx) audioSfx->Stop();
}

ENG_COMPONENT(DelayedCounter) {
  t.field("countingDelay", &DelayedCounter::countingDelay);
  t.field("textUi", &DelayedCounter::textUi);
  t.field("animator", &DelayedCounter::animator);
  t.field("audioSfx", &DelayedCounter::audioSfx);
}
