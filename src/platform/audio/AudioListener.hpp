#pragma once
// The ear of the scene (a component, usually on the camera) and the global sound controls:
// the volume over every sound and the pause that holds every sound.
#include "platform/engine/Component.hpp"

namespace eng {

class AudioListener final : public Component {
 public:
  // 0..1; 1 until set.
  static float volume();
  static void SetVolume(float v);
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace eng
