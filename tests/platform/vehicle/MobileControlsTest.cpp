// On-screen driving controls: buttons, the wheel, and the left-handed layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/UiTestSupport.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/vehicle/MobileControls.hpp"

namespace {

using eng::DrivingButtonRole;

// A screen with three buttons 150 wide: Left covers x 40 to 190, Right 220 to 370 and Gas 1090 to
// 1240. Each test builds its own, right- or left-handed.
struct DrivingScreen : uitest::UiFixture {
  eng::GameObject* panel = nullptr;
  explicit DrivingScreen(bool leftHanded) {
    // Written for both layouts, 0 included, so a value stored by an earlier screen does not carry
    // over.
    eng::Prefs::SetInt("LEFT_HANDED", leftHanded ? 1 : 0);
    eng::VehicleSettings::mobileController = eng::MobileController::TouchScreen;
    eng::GameObject* canvas = uitest::MakeCanvas("Controls");
    panel = eng::GameObject::Create("Buttons", &canvas->transform());
    panel->AddComponent<eng::RectTransform>()->Stretch();
    Button("Left", DrivingButtonRole::Left, 40, "pictures/icons/arrow_left.png");
    Button("Right", DrivingButtonRole::Right, 220, "pictures/icons/arrow_right.png");
    Button("Gas", DrivingButtonRole::Gas, 1090, "pictures/icons/pedal_gas.png");
    panel->AddComponent<eng::DrivingButtonsPanel>();
    engine->Frame(1.0f / 60);
  }
  void Button(const char* name, DrivingButtonRole role, float x, const char* icon) {
    eng::GameObject* b = uitest::MakeBox(panel, name, x, 40, 150, 150);
    b->AddComponent<eng::DrivingButton>()->role = role;
    uitest::MakeBox(b, "Icon", 0, 0, 150, 150)->GetComponent<eng::Image>()->sprite = icon;
  }
  // The picture on the button under a screen point.
  std::string ArrowAt(float x) {
    for (auto* b : panel->GetComponentsInChildren<eng::DrivingButton>())
      if (b->Contains({x, 100})) return b->transform().Find("Icon")->gameObject().GetComponent<eng::Image>()->sprite;
    return "";
  }
  // Puts all the fingers down at once, runs a frame and reads the controls before lifting them. No
  // frame follows the lifting, so the buttons stay as they were until the caller runs one.
  eng::DriverInput Touching(std::vector<eng::Vec2> fingers) {
    std::vector<eng::Touch> touches;
    for (size_t i = 0; i < fingers.size(); ++i) touches.push_back({int(i), fingers[i], eng::Touch::Phase::Began});
    eng::Input::SetTouches(touches);
    engine->Frame(1.0f / 60);
    eng::DriverInput in = eng::MobileControls::Read();
    eng::Input::SetTouches({});
    return in;
  }
};

// 100 falls on Left and 1150 on Gas, so one frame must give both steering and throttle. The point
// at 600, 400 misses every button.
TEST(MobileControls, ButtonsDriveWithSeveralFingers) {
  DrivingScreen s(false);
  EXPECT_TRUE(eng::VehicleSettings::mobileControllerEnabled);
  EXPECT_EQ(s.panel->transform().localScale(), (eng::Vec3{1, 1, 1}));
  eng::DriverInput in = s.Touching({{100, 100}, {1150, 100}});
  EXPECT_EQ(in.steer, -1);
  EXPECT_EQ(in.throttle, 1);
  EXPECT_EQ(s.Touching({{290, 100}}).steer, 1);
  EXPECT_EQ(s.Touching({{600, 400}}).throttle, 0);
}

TEST(MobileControls, AHeldButtonDarkensUntilLetGo) {
  DrivingScreen s(false);
  auto tint = [&](const char* name) {
    return s.panel->transform().Find(name)->gameObject().GetComponent<eng::Image>()->tint();
  };
  s.Touching({{100, 100}});
  EXPECT_LT(tint("Left").r, 1);
  EXPECT_EQ(tint("Right").r, 1);
  // The fingers were already lifted inside Touching; this is the first frame to notice it.
  s.engine->Frame(1.0f / 60);
  EXPECT_EQ(tint("Left").r, 1);
}

// Mirroring alone would put Right on the inner side, to the left of Left. The inner button must
// steer left all the same, so the two exchange what they do, and their pictures with it.
TEST(MobileControls, LeftHandedLayoutMirrorsAndKeepsLeftOnTheLeft) {
  DrivingScreen s(true);
  EXPECT_EQ(s.panel->transform().localScale(), (eng::Vec3{-1, 1, 1}));
  EXPECT_EQ(s.Touching({{100, 100}}).throttle, 1);    // the pedal is now on the left
  EXPECT_EQ(s.Touching({{980, 100}}).steer, -1);      // the inner steer button, left of the other
  EXPECT_EQ(s.Touching({{1160, 100}}).steer, 1);
  EXPECT_EQ(s.ArrowAt(980), "pictures/icons/arrow_left.png") << "the arrows go with what the buttons do";
  EXPECT_EQ(s.ArrowAt(1160), "pictures/icons/arrow_right.png");
}

TEST(MobileControls, WheelTurnsWithTheFingerAndSpringsBack) {
  uitest::UiFixture f;
  eng::VehicleSettings::mobileController = eng::MobileController::SteeringWheel;
  eng::GameObject* canvas = uitest::MakeCanvas("Controls");
  auto* wheel = uitest::MakeBox(canvas, "Wheel", 100, 100, 200, 200)->AddComponent<eng::SteeringWheel>();
  f.engine->Frame(1.0f / 60);
  // The wheel's centre is at 200, 200, so the finger starts at its right edge. This touch gets a
  // frame of its own, to give the move a starting point.
  eng::Input::SetTouches({{0, {300, 200}, eng::Touch::Phase::Began}});
  f.engine->Frame(1.0f / 60);
  eng::Input::SetTouches({{0, {200, 100}, eng::Touch::Phase::Moved}});  // a quarter turn clockwise
  f.engine->Frame(1.0f / 60);
  EXPECT_NEAR(wheel->angle, 90, 0.01f);
  // Full steering takes 270 degrees, so a quarter turn gives a third.
  EXPECT_NEAR(eng::MobileControls::Read().steer, 90.0f / 270, 1e-4f);
  eng::Input::SetTouches({});
  f.engine->RunFrames(60, 1.0f / 60);
  EXPECT_EQ(wheel->angle, 0);
  // The setting is shared by all tests, so it is put back. The checks above are EXPECTs, which let
  // the test run on to this line even when one fails.
  eng::VehicleSettings::mobileController = eng::MobileController::TouchScreen;
}

}  // namespace
