/*
 * Awake attaches one listener to the button, or to the toggle when there is no button, and both
 * play through the same closure. Without an audio source it warns and attaches nothing.
 */
#include "menus/ClickSound.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Toggle.hpp"

void ClickSound::Awake() {
  eng::Ref<eng::AudioSource> source(GetComponent<eng::AudioSource>());
  if (!source) {
    eng::Log::Warning("ClickSound on '" + gameObject().name + "' has no audio source");
    return;
  }
  // The reference is captured and tested on each call, because the listener may still fire after
  // the source is gone.
  auto play = [source] {
    if (source) source->Play();
  };
  if (auto* button = GetComponent<eng::Button>()) button->onClick.AddListener(play);
  else if (auto* toggle = GetComponent<eng::Toggle>())
    toggle->onValueChanged.AddListener([play](const eng::Arg& value) {
      if (auto* on = std::get_if<bool>(&value.value); on && *on) play();  // the others in its group go off silently
    });
}

ENG_COMPONENT(ClickSound) {}
