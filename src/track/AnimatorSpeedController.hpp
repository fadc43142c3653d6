#pragma once
// Sets the playback speed of the animator on the same object when it starts.
#include "platform/anim/Animator.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

class AnimatorSpeedController : public eng::Component {
 public:
  float speed = 1;
  eng::Ref<eng::Animator> animator;
  void Start() override;
};
