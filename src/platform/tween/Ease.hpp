#pragma once
// Easing curves: progress 0..1 of a tween's time to progress 0..1 of its value. Linear is the
// default of every tween.
#include "platform/engine/Registry.hpp"

namespace eng {

enum class Ease {
  Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack, OutBounce, OutElastic
};

// The curve at `t` (clamped to 0..1); 0 at 0 and 1 at 1 for every curve.
float Evaluate(Ease ease, float t);

}  // namespace eng

ENG_ENUM(eng::Ease, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
         InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack, OutBounce, OutElastic);
