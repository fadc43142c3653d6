#pragma once
// On a text element: while the chosen language is Arabic, writes the element's text in its
// shaped form (letters joined, visual order) and lays left-aligned text out from the right.
// It shapes each time the element becomes active, after `delayFixTime` seconds (at once when
// negative, never when 0), or once at start instead with `fixAtStart`. A localized text on
// the same object fetches its text again first, so each shaping starts from the phrase.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/ui/UiElement.hpp"

namespace eng {
class Text;
}

class FixArabicText : public eng::Component {
 public:
  eng::Ref<eng::Text> textComponent;  // the text element of its own object
  bool tashkeel = true;               // keep the diacritics when shaping
  bool hinduNumbers = true;           // write digits as Arabic-Indic numerals when shaping
  bool fixAtStart = false;
  float delayFixTime = 0.5f;

  void FixArabic();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine FixAfterStart();
  void Shape();
  void Align();
  eng::TextAnchor authoredAlignment_ = eng::TextAnchor::MiddleCenter;
  int listener_ = 0;
};
