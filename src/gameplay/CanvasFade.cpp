/*
 * Starts an alpha tween on the object's canvas group that ignores the time scale, and registers
 * the duration and FadeTo by name.
 */
#include "gameplay/CanvasFade.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/CanvasGroup.hpp"

void CanvasFade::FadeTo(float alpha) {
  if (auto* group = GetComponent<eng::CanvasGroup>()) eng::Tween::Alpha(*group, alpha, duration).SetIgnoreTimeScale().SetOwner(*this);
}

ENG_COMPONENT(CanvasFade) {
  t.field("duration", &CanvasFade::duration);
  t.op("FadeTo", &CanvasFade::FadeTo);
}
