#pragma once
// The settings window: master volume, graphics quality (three levels), the hand the on-screen
// driving buttons are laid out for, and the kind of on-screen steering. Volume, quality and
// hand are kept in the preferences store and put back into the controls each time the window
// opens; the hand takes effect when the driving buttons next start, the steering kind at once
// and until the game ends.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

namespace eng {
class Slider;
class Text;
class Toggle;
}  // namespace eng

class SettingsWindow : public eng::Component {
 public:
  eng::Ref<eng::Slider> volumeSlider;
  eng::Ref<eng::Toggle> low, medium, high;  // quality levels 0, 1, 2
  eng::Ref<eng::Toggle> leftHand, rightHand;
  eng::Ref<eng::Text> messageText;  // optional
  // Optional: the steering-kind toggles, set to the kind in use when the window opens; the
  // layout wires them to SetPlayerControls.
  eng::Ref<eng::Toggle> buttonsSteering, wheelSteering;

  void SetVolume();
  void Save();
  void SetGraphicsQuality(int index);
  void SetControlButtonsOrientation(bool lefthanded);
  // 1 the steering wheel, 0 the touch-screen buttons; other values change nothing.
  void SetPlayerControls(int controlsType);

  void Awake() override;
  void OnEnable() override;
};
