/*
 * Turns fingers and the left mouse button into driving input. Each frame the enabled buttons and
 * wheels test the pointers themselves and store pressed or angle; MobileControls::Read combines
 * that stored state without looking at the pointers again. The Live lists connect the two:
 * OnEnable adds a control and OnDisable removes it, so a disabled control contributes nothing.
 * DrivingButtonsPanel mirrors the layout once at start if needed, and afterwards shows either the
 * steer buttons or the wheel, following VehicleSettings.
 */
#include "platform/vehicle/MobileControls.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"

namespace eng {

MobileController VehicleSettings::mobileController = MobileController::TouchScreen;
bool VehicleSettings::mobileControllerEnabled = false;

namespace {

// Fingers on the screen and the held left mouse button (id -1).
std::vector<std::pair<int, Vec2>> Pointers() {
  std::vector<std::pair<int, Vec2>> out;
  for (const Touch& t : Input::touches())
    if (t.phase != Touch::Phase::Ended) out.emplace_back(t.fingerId, t.position);
  if (Input::GetMouseButton(0)) out.emplace_back(-1, Input::mousePosition());
  return out;
}


// The enabled controls, so that reading them each physics step need not search the scene.
template <class T>
std::vector<T*>& Live() {
  static std::vector<T*> live;
  return live;
}

}  // namespace

DriverInput MobileControls::Read() {
  DriverInput in;
  bool wheel = VehicleSettings::mobileController == MobileController::SteeringWheel;
  for (DrivingButton* b : Live<DrivingButton>()) {
    if (!b->pressed) continue;
    switch (b->role) {
      case DrivingButtonRole::Gas: in.throttle = 1; break;
      case DrivingButtonRole::Brake: in.brake = 1; break;
      case DrivingButtonRole::Left: if (!wheel) in.steer -= 1; break;
      case DrivingButtonRole::Right: if (!wheel) in.steer += 1; break;
      case DrivingButtonRole::Handbrake: in.handbrake = 1; break;
      case DrivingButtonRole::Nitro: in.nitro = true; break;
    }
  }
  if (wheel)
    for (SteeringWheel* w : Live<SteeringWheel>()) in.steer += w->steer();
  in.steer = Clamp(in.steer, -1, 1);
  return in;
}

bool DrivingButton::Contains(Vec2 p) const { return rectTransform().rect().Contains(p); }

void DrivingButton::OnEnable() {
  plate_ = GetComponent<Graphic>();
  Live<DrivingButton>().push_back(this);
}

void DrivingButton::OnDisable() {
  pressed = false;
  ShowPressed();
  // The list holds raw pointers, so an entry must be gone before its control is destroyed.
  std::erase(Live<DrivingButton>(), this);
}

void DrivingButton::Update() {
  pressed = false;
  // No button claims a pointer: a finger sliding from one button to another releases the first and
  // presses the second.
  for (auto& [id, p] : Pointers()) pressed = pressed || Contains(p);
  ShowPressed();
}

void DrivingButton::ShowPressed() {
  // The same shade as a pressed menu button's.
  if (plate_) plate_->SetTint(pressed ? ColorBlock{}.pressedColor : Color{1, 1, 1, 1});
}

void SteeringWheel::OnEnable() { Live<SteeringWheel>().push_back(this); }

void SteeringWheel::OnDisable() {
  finger_ = -2;
  angle = 0;
  std::erase(Live<SteeringWheel>(), this);
}

void SteeringWheel::Update() {
  const Rect& r = rectTransform().rect();
  Vec2 c = r.center();
  float radius = 0.5f * std::min(r.width, r.height);
  auto pointers = Pointers();
  const std::pair<int, Vec2>* held = nullptr;
  // The grip is matched by id alone, so it holds even when the finger strays outside the circle.
  for (auto& p : pointers)
    if (p.first == finger_) held = &p;
  if (!held) {
    finger_ = -2;
    for (auto& p : pointers)
      if ((p.second - c).Length() <= radius) {
        finger_ = p.first;
        held = &p;
        // Starting from the grab angle makes the first difference below 0, so the wheel does not
        // jump to the finger.
        lastPointerAngle_ = std::atan2(p.second.y - c.y, p.second.x - c.x) * kRad2Deg;
        break;
      }
  }
  if (held) {
    // Dragging from 90 to 60 degrees changes the pointer angle by -30 and turns the wheel by +30,
    // a steer of 30 / 270 or about 0.11. The difference is wrapped because atan2 jumps at 180
    // degrees: going from 179 to -179 would otherwise count as -358.
    float a = std::atan2(held->second.y - c.y, held->second.x - c.x) * kRad2Deg;
    // Screen angles grow anticlockwise; turning the wheel clockwise steers right.
    angle = Clamp(angle - WrapAngle(a - lastPointerAngle_), -maxAngle, maxAngle);
    lastPointerAngle_ = a;
  } else {
    // Unscaled time lets the wheel spring back even while game time is slowed or stopped; from 270
    // degrees at 720 per second it takes 0.375 s.
    angle = MoveTowards(angle, 0, returnSpeed * Time::unscaledDeltaTime());
  }
  transform().SetLocalEulerAngles({0, 0, -angle});
}

void DrivingButtonsPanel::Start() {
  VehicleSettings::mobileControllerEnabled = true;
  mirrored = Prefs::GetInt("LEFT_HANDED", 0) >= 1;
  transform().SetLocalScale(mirrored ? Vec3{-1, 1, 1} : Vec3{1, 1, 1});
  if (mirrored) {
    for (Transform* child : transform().children())
      if (auto* rt = child->gameObject().GetComponent<RectTransform>()) {
        // Saved because anchorMin.x is overwritten before anchorMax.x needs its old value; anchors
        // 0.1 to 0.3 become 0.7 to 0.9.
        float minX = rt->anchorMin.x;
        rt->anchorMin.x = 1 - rt->anchorMax.x;
        rt->anchorMax.x = 1 - minX;
        rt->pivot.x = 1 - rt->pivot.x;
        rt->anchoredPosition.x = -rt->anchoredPosition.x;
      }
    DrivingButton *left = nullptr, *right = nullptr;
    for (DrivingButton* b : gameObject().GetComponentsInChildren<DrivingButton>(true)) {
      // The else below keeps a button just turned into Right from being turned back into Left.
      if (b->role == DrivingButtonRole::Left) b->role = DrivingButtonRole::Right, left = b;
      else if (b->role == DrivingButtonRole::Right) b->role = DrivingButtonRole::Left, right = b;
    }
    // Their arrows swap with their roles, so each still points the way it steers. The two are
    // built alike, so their pictures pair up in order.
    if (left && right) {
      auto a = left->gameObject().GetComponentsInChildren<Image>(true);
      auto b = right->gameObject().GetComponentsInChildren<Image>(true);
      for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) std::swap(a[i]->sprite, b[i]->sprite);
    }
  }
  ShowSteering();
}

void DrivingButtonsPanel::Update() { ShowSteering(); }

void DrivingButtonsPanel::ShowSteering() {
  int kind = int(VehicleSettings::mobileController);
  // shown_ starts at -1, which matches neither setting, so the first call applies the setting and
  // later calls act only on a change.
  if (kind == shown_) return;
  shown_ = kind;
  bool wheel = kind == int(MobileController::SteeringWheel);
  // Passing true includes inactive children; otherwise a control hidden here could not be found
  // and shown again.
  for (DrivingButton* b : gameObject().GetComponentsInChildren<DrivingButton>(true))
    if (b->role == DrivingButtonRole::Left || b->role == DrivingButtonRole::Right) b->gameObject().SetActive(!wheel);
  for (SteeringWheel* w : gameObject().GetComponentsInChildren<SteeringWheel>(true)) w->gameObject().SetActive(wheel);
}

}  // namespace eng

using namespace eng;

ENG_COMPONENT(DrivingButton) { t.field("role", &DrivingButton::role); }
ENG_COMPONENT(SteeringWheel) {
  t.field("maxAngle", &SteeringWheel::maxAngle);
  t.field("returnSpeed", &SteeringWheel::returnSpeed);
}
ENG_COMPONENT(DrivingButtonsPanel) {}
