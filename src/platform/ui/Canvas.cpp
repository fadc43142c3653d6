/*
 * Works out how many screen pixels one canvas unit covers, and keeps the canvas known to the UI
 * system between enable and disable. Registration is skipped when there is no UI system to
 * register with.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiSystem.hpp"

namespace eng {

float Canvas::ScaleFor(Vec2 screen) const {
  // A reference side of zero or less cannot be divided by, so it falls back to the constant
  // factor, and to 1 if that is not positive either.
  if (scaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return scaleFactor > 0 ? scaleFactor : 1.0f;
  // Counting an empty screen as one pixel keeps the ratio above zero, so the logarithms below stay
  // finite.
  float byWidth = std::max(screen.x, 1.0f) / referenceResolution.x;
  float byHeight = std::max(screen.y, 1.0f) / referenceResolution.y;
  if (screenMatchMode == CanvasMatchMode::Expand) return std::min(byWidth, byHeight);
  // Blending logarithms lets opposite ratios cancel: at 0.5, ratios of 2 and 0.5 give exp2(0) = 1,
  // where a plain average would give 1.25.
  return std::exp2(LerpF(std::log2(byWidth), std::log2(byHeight), Clamp01(matchWidthOrHeight)));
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
  t.field("screenMatchMode", &Canvas::screenMatchMode);
  t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.field("scaleFactor", &Canvas::scaleFactor);
  t.field("navigation", &Canvas::navigation);
  t.field("reservesTop", &Canvas::reservesTop);
  t.field("safeArea", &Canvas::safeArea);
}

}  // namespace eng
