/*
 * Shapes and aligns one text element according to the saved language. Awake records the authored
 * alignment, from which Align works out the current one on each call. Shaping is reached from
 * Start's routine or from OnEnable, depending on `fixAtStart` and `delayFixTime`. Without loaded
 * save data the language counts as not Arabic, and the text stays as it was authored.
 */
#include "startup/FixArabicText.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/l10n/LocalizedText.hpp"
#include "platform/text/ArabicShaper.hpp"
#include "platform/ui/Text.hpp"
#include "state/SaveData.hpp"

namespace {

bool ArabicChosen() { return SaveData::Instance && SaveData::Instance->language == Language::Arabic; }

eng::TextAnchor Mirrored(eng::TextAnchor a) {
  using enum eng::TextAnchor;
  switch (a) {
    case UpperLeft: return UpperRight;
    case MiddleLeft: return MiddleRight;
    case LowerLeft: return LowerRight;
    case UpperRight: return UpperLeft;
    case MiddleRight: return MiddleLeft;
    case LowerRight: return LowerLeft;
    // Centred anchors are their own mirror image.
    default: return a;
  }
}

}  // namespace

void FixArabicText::Awake() {
  textComponent = GetComponent<eng::Text>();
  // Align overwrites the element's alignment, so the original is kept here; mirroring the current
  // value instead would flip it back on every second call.
  if (textComponent) authoredAlignment_ = textComponent->alignment;
}

void FixArabicText::Start() { StartCoroutine(FixAfterStart()); }

eng::Routine FixArabicText::FixAfterStart() {
  // Real time, so a time scale of 0 does not hold the shaping up.
  co_await eng::WaitForSecondsRealtime(0.05f);
  if (fixAtStart) Shape();
}

void FixArabicText::OnEnable() {
  Align();
  // A language chosen while the text is on screen moves it to its reading side at once.
  eng::Ref<FixArabicText> self(this);
  // The callback checks its reference, so it does nothing once the component is gone. The listener
  // only realigns; it does not shape the text again.
  listener_ = eng::Localization::AddListener([self] {
    if (self) self->Align();
  });
  if (fixAtStart) return;
  if (delayFixTime > 0) Invoke("FixArabic", delayFixTime);
  else if (delayFixTime < 0) FixArabic();
}

void FixArabicText::OnDisable() {
  eng::Localization::RemoveListener(listener_);
  listener_ = 0;
}

void FixArabicText::FixArabic() {
  // Must come before Shape, which replaces the text in place: without a fresh phrase, text already
  // in visual order would be shaped again.
  if (auto* localized = GetComponent<eng::LocalizedText>()) localized->Refresh();
  Shape();
}

void FixArabicText::Shape() {
  Align();
  if (textComponent && ArabicChosen()) textComponent->text = eng::ShapeArabic(textComponent->text, tashkeel, hinduNumbers);
}

void FixArabicText::Align() {
  if (textComponent) textComponent->alignment = ArabicChosen() ? Mirrored(authoredAlignment_) : authoredAlignment_;
}

ENG_COMPONENT(FixArabicText) {
  t.field("tashkeel", &FixArabicText::tashkeel);
  t.field("hinduNumbers", &FixArabicText::hinduNumbers);
  t.field("fixAtStart", &FixArabicText::fixAtStart);
  t.field("delayFixTime", &FixArabicText::delayFixTime);
  t.op("FixArabic", &FixArabicText::FixArabic);
}
