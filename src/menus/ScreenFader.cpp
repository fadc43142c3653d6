/*
 * Fades one full-screen image in and out, and keeps it across scene changes so that a fade can
 * span a load. The first fader to awake becomes Instance and later ones destroy themselves. The
 * public fades all go through DoFade, which tweens the image's alpha and then runs the caller's
 * action; FadeInOut chains two of them in a coroutine.
 */
#include "menus/ScreenFader.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Image.hpp"

eng::Ref<ScreenFader> ScreenFader::Instance;

void ScreenFader::Awake() {
  eng::Transform* parent = transform().parent();
  // The parent is what gets kept or destroyed, since the image needs its canvas; a fader without a
  // parent stands for itself.
  eng::GameObject* canvas = parent ? &parent->gameObject() : &gameObject();
  if (!Instance) {
    Instance = this;
    eng::SceneManager::DontDestroyOnLoad(canvas);
  } else {
    eng::Engine::Get().Destroy(canvas);
    return;
  }
  _image = GetComponent<eng::Image>();
  if (_image) _image->SetEnabled(false);
  else eng::Log::Error("ScreenFader on '" + gameObject().name + "' has no image to fade");
}

void ScreenFader::DoFade(float from, float to, float duration, std::function<void()> onEnd, bool timescaleIndipendent,
                         bool disableFaderOnEnd) {
  eng::Image* image = _image.get();
  if (!image) {
    // Without an image the action still runs, at once, so a caller that continues from it is not
    // left waiting.
    if (onEnd) onEnd();
    return;
  }
  image->SetEnabled(true);
  // Sets the starting alpha right away, so the image just enabled does not show the alpha left by
  // an earlier fade.
  image->color.a = from;
  eng::Ref<eng::Image> ref(image);
  eng::Tween::Alpha(*image, to, duration)
      .SetFrom(from)
      .SetEase(eng::Ease::Linear)
      .SetIgnoreTimeScale(timescaleIndipendent)
      .OnComplete([ref, onEnd = std::move(onEnd), disableFaderOnEnd] {
        if (disableFaderOnEnd && ref) ref->SetEnabled(false);
        if (onEnd) onEnd();
      });
}

void ScreenFader::FadeIn(float duration, std::function<void()> onEnd, bool timescaleIndipendent, bool disableFaderOnEnd) {
  DoFade(0, 1, duration, std::move(onEnd), timescaleIndipendent, disableFaderOnEnd);
}

void ScreenFader::FadeOut(float duration, std::function<void()> onEnd, bool timescaleIndipendent, bool disableFaderOnEnd) {
  DoFade(1, 0, duration, std::move(onEnd), timescaleIndipendent, disableFaderOnEnd);
}

void ScreenFader::FadeInOut(float duration, float inBwDelay, std::function<void()> inBwAction, std::function<void()> onEnd) {
  StartCoroutine(FadeInOutRoutine(duration, inBwDelay, std::move(inBwAction), std::move(onEnd)));
}

eng::Routine ScreenFader::FadeInOutRoutine(float duration, float inBwDelay, std::function<void()> inBwAction,
                                           std::function<void()> onEnd) {
  float half = duration * 0.5f;
  eng::Ref<eng::Image> image = _image;
  // The covered screen stays covered: the completion enables the image again.
  DoFade(0, 1, half, [image] {
    if (image) image->SetEnabled(true);
  });
  // Counted from the start of the first fade. With a duration of 2 and a delay of 0.5, the cover
  // is complete at 1 s, the action runs at 1.5 s and the screen is clear at 2.5 s.
  co_await eng::WaitForSeconds(inBwDelay + half);
  if (inBwAction) inBwAction();
  DoFade(1, 0, half, std::move(onEnd));
}

ENG_COMPONENT(ScreenFader) {}
