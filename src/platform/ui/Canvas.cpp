#include "platform/ui/Canvas.hpp"

#include <cmath>

#include "platform/ui/UiSystem.hpp"

namespace eng {

float Canvas::ScaleFor(Vec2 screen) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return scaleFactor > 0 ? scaleFactor : 1.0f;
  float logW = std::log2(std::max(screen.x, 1.0f) / referenceResolution.x);
  float logH = std::log2(std::max(screen.y, 1.0f) / referenceResolution.y);
  return std::exp2(LerpF(logW, logH, Clamp01(matchWidthOrHeight)));
}

void Canvas::OnEnable() {
  if (UiSystem* ui = UiSystem::Get()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Get()) ui->RemoveCanvas(*this);
}

ENG_COMPONENT(Canvas) {
  t.field("sortingOrder", &Canvas::sortingOrder);
  t.field("scaleMode", &Canvas::scaleMode);
  t.field("referenceResolution", &Canvas::referenceResolution);
  t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.field("scaleFactor", &Canvas::scaleFactor);
  t.field("navigation", &Canvas::navigation);
  t.field("reservesTop", &Canvas::reservesTop);
  t.field("safeArea", &Canvas::safeArea);
}

}  // namespace eng
