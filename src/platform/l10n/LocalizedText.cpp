/*
 * Awake settles the target element and the fallback, then OnEnable subscribes to language changes
 * and does a first fetch. Refresh does nothing while there is no text element.
 */
#include "platform/l10n/LocalizedText.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/ui/Text.hpp"

namespace eng {

void LocalizedText::Refresh() {
  if (textComponent) textComponent->text = Localization::GetText(key, fallback, tokens);
}

void LocalizedText::SetTokens(std::vector<std::string> t) {
  tokens = std::move(t);
  Refresh();
}

void LocalizedText::Awake() {
  if (!textComponent) textComponent = GetComponent<Text>();
  // Must come before the first Refresh, which overwrites the element's text: a later capture could
  // take a translated phrase as the fallback.
  if (fallback.empty() && textComponent) fallback = textComponent->text;
}

void LocalizedText::OnEnable() {
  // The listener tests this Ref before use instead of relying on a bare this.
  Ref<LocalizedText> self(this);
  listener_ = Localization::AddListener([self] {
    if (self) self->Refresh();
  });
  Refresh();
}

void LocalizedText::OnDisable() {
  Localization::RemoveListener(listener_);
  listener_ = 0;
}

ENG_COMPONENT(LocalizedText) {
  t.field("key", &LocalizedText::key);
  t.field("fallback", &LocalizedText::fallback);
  t.field("tokens", &LocalizedText::tokens);
  t.field("textComponent", &LocalizedText::textComponent);
  t.op("Refresh", &LocalizedText::Refresh);
}

}  // namespace eng
