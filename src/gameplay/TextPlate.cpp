#include "gameplay/TextPlate.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/render/TextLayout.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiElement.hpp"

void TextPlate::Start() {
  if (!text || !GetComponent<eng::RectTransform>() || !text->GetComponent<eng::RectTransform>())
    eng::Log::Warning("TextPlate '" + gameObject().name + "' needs a rect transform and a text with one");
  Fit();
}

// Measuring takes a layout of the text, so it is done only when the text changes.
void TextPlate::LateUpdate() {
  if (text && (!fittedOnce_ || text->text != fitted_)) Fit();
}

void TextPlate::Fit() {
  auto* plate = GetComponent<eng::RectTransform>();
  eng::RectTransform* inner = text ? text->GetComponent<eng::RectTransform>() : nullptr;
  if (!plate || !inner) return;
  fitted_ = text->text;
  fittedOnce_ = true;
  if (auto* image = GetComponent<eng::Image>()) image->SetEnabled(!fitted_.empty());
  if (fitted_.empty()) return;
  float size = float(text->fontSize);
  eng::TextSize line = eng::MeasureText(fitted_, size, text->bold);
  // One line is drawn unwrapped and longer text wraps in the whole width, so a screen scale
  // that rounds the glyphs a little wider never breaks a line where the measure did not.
  text->wrap = line.width > maxWidth;
  float width = text->wrap ? maxWidth : line.width;
  float height = text->wrap ? eng::MeasureText(fitted_, size, text->bold, maxWidth).height : line.height;
  plate->sizeDelta = {width + 2 * padding.x, height + 2 * padding.y};
  inner->anchorMin = {0, 0};
  inner->anchorMax = {1, 1};
  inner->anchoredPosition = {0, 0};
  inner->sizeDelta = {-2 * padding.x, -2 * padding.y};
}

ENG_COMPONENT(TextPlate) {
  t.field("text", &TextPlate::text);
  t.field("padding", &TextPlate::padding);
  t.field("maxWidth", &TextPlate::maxWidth);
}
