/*
 * Hides all the stars, then lets a coroutine reveal the requested number in list order.
 */
#include "gameplay/StarDisplay.hpp"

#include <algorithm>

#include "platform/engine/Registry.hpp"
#include "platform/tween/Tween.hpp"

void StarDisplay::ShowStars(int count) {
  for (auto& s : stars)
    if (s) s->SetActive(false);
  // An earlier reveal still running would go on switching on stars that were just hidden.
  StopCoroutine(reveal_);
  reveal_ = StartCoroutine(Reveal(std::clamp(count, 0, int(stars.size()))));
}

eng::Routine StarDisplay::Reveal(int count) {
  for (int i = 0; i < count; ++i) {
    // The wait comes before each star, the first included, and an empty slot still uses up its
    // interval.
    co_await eng::WaitForSecondsRealtime(interval);
    eng::GameObject* star = stars[size_t(i)].get();
    if (!star) continue;
    star->SetActive(true);
    star->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    eng::Tween::Scale(star->transform(), {1, 1, 1}, 0.25f).SetEase(eng::Ease::OutBack).SetIgnoreTimeScale();
  }
}

ENG_COMPONENT(StarDisplay) {
  t.field("stars", &StarDisplay::stars);
  t.field("interval", &StarDisplay::interval);
  t.op("ShowStars", &StarDisplay::ShowStars);
}
