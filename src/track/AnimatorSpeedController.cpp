/*
 * Finds the animator on its own object at start, replacing one set in the layout, and applies the
 * speed once; later changes to the field aren't passed on.
 */
#include "track/AnimatorSpeedController.hpp"

#include "platform/engine/Registry.hpp"

void AnimatorSpeedController::Start() {
  animator = GetComponent<eng::Animator>();
  if (animator) animator->speed = speed;
}

ENG_COMPONENT(AnimatorSpeedController) {
  t.field("speed", &AnimatorSpeedController::speed);
  t.field("animator", &AnimatorSpeedController::animator);
}
