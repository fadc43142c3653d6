#pragma once
// The on-screen driving controls and the package settings that choose between them.
// They are UI elements laid out by their rect transforms; the player drives with several
// fingers at once, so each control tests every finger (and the left mouse button) against its
// own screen rect rather than taking the UI system's single pointer.
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/ui/UiElement.hpp"
#include "platform/vehicle/DriverInput.hpp"

namespace eng {

class Graphic;

enum class MobileController { TouchScreen = 0, SteeringWheel = 1 };

// Package settings: which on-screen steering the player uses; kept until the process ends.
class VehicleSettings {
 public:
  static MobileController mobileController;
  static bool mobileControllerEnabled;  // switched on by the button panel when it starts
};

class MobileControls {
 public:
  // What the live on-screen controls ask for this frame.
  static DriverInput Read();
};

enum class DrivingButtonRole { Gas, Brake, Left, Right, Handbrake, Nitro };

// Held, the button's own graphic (its plate) darkens like a key pushed down.
class DrivingButton : public UiElement {
 public:
  DrivingButton() : UiElement(0) {}
  DrivingButtonRole role = DrivingButtonRole::Gas;
  bool pressed = false;

  // Whether a screen point falls inside the button.
  bool Contains(Vec2 p) const;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowPressed();
  Ref<Graphic> plate_;
};

// A wheel turned by dragging a finger round its centre; springs back when let go.
// Its grip is the circle inside its rect.
class SteeringWheel : public UiElement {
 public:
  SteeringWheel() : UiElement(0) {}
  float maxAngle = 270;     // degrees either way
  float returnSpeed = 720;  // degrees per second
  float angle = 0;          // positive turned clockwise (right)

  float steer() const { return maxAngle > 0 ? Clamp(angle / maxAngle, -1, 1) : 0.0f; }
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int finger_ = -2;  // -2: none, -1: the mouse
  float lastPointerAngle_ = 0;
};

// The panel holding the driving buttons (and the wheel). When it starts it switches the package
// to mobile control and, for a left-handed player ("LEFT_HANDED" 1 or more), mirrors itself
// horizontally (scale -1, 1, 1) and swaps the steer buttons, with their arrows, so that the one
// now on the left still steers left. The UI lays a negatively scaled rect out unflipped, so the panel also
// mirrors its controls' placement itself. The steer buttons show with the touch-screen
// setting, the wheel with the wheel setting.
class DrivingButtonsPanel : public Component {
 public:
  bool mirrored = false;
  void Start() override;
  void Update() override;

 private:
  void ShowSteering();
  int shown_ = -1;
};

}  // namespace eng

ENG_ENUM(eng::DrivingButtonRole, Gas, Brake, Left, Right, Handbrake, Nitro);
ENG_ENUM(eng::MobileController, TouchScreen, SteeringWheel);
