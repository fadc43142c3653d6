// The settings window: what opening it restores from the preferences, what each control stores
// and applies, and the hand reaching the driving buttons of the next gameplay.
#include "menus/SettingsWindow.hpp"

#include "menus/SceneTestSupport.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiDriver.hpp"

namespace {

// Starts each test in the main menu with the window found but not yet opened, so a test can store
// preferences first and then see what opening does with them.
class Settings : public menutest::MenuTest {
 protected:
  void SetUp() override {
    // This is a static member, so it is set here instead of relying on what an earlier test left
    // in it.
    Kivo_GameController::FirstGamePlay = false;
    eng::Prefs::SetInt("FIRST_TIME", 1);
    Open("MainMenu");
    Seconds(1);
    window = First<SettingsWindow>();
    ASSERT_TRUE(window);
  }
  // Opens the window through its menu button, as a player would. A failed ASSERT leaves only this
  // helper, and the calling test goes on.
  void OpenWindow() {
    ASSERT_TRUE(eng::UiDriver::Click("MenuCanvas/SettingsBtn"));
    ASSERT_TRUE(Shown("SettingsWindow"));
  }
  void CloseWindow() {
    ASSERT_TRUE(eng::UiDriver::Click("SettingsWindow/Panel/Close"));
    ASSERT_FALSE(Shown("SettingsWindow"));
  }
  // Which of low, medium, high are on.
  std::string QualityToggles() const {
    // One place per toggle, with a dash for off: "-M-" is medium alone and "---" is none. A string
    // shows two toggles on at once as plainly as a wrong one.
    return std::string(window->low->isOn ? "L" : "-") + (window->medium->isOn ? "M" : "-") + (window->high->isOn ? "H" : "-");
  }
  SettingsWindow* window = nullptr;
};

TEST_F(Settings, OpeningOnAFreshInstallationChangesNothing) {
  // Read before opening, so the check compares with whatever level the engine started at and not
  // with a fixed number.
  int level = eng::QualitySettings::GetQualityLevel();
  OpenWindow();
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), level);
  EXPECT_EQ(eng::AudioListener::volume(), 1);
  EXPECT_EQ(QualityToggles(), "-M-") << "as authored";
  EXPECT_TRUE(window->rightHand->isOn);
  // Opening must not write either: a control whose change handler stored its authored value while
  // the window was being set up would leave its key here.
  for (const char* key : {"MASTER_VOLUME", "GRAPHICS_QUALITY", "LEFT_HANDED"}) EXPECT_FALSE(eng::Prefs::HasKey(key)) << key;
}

struct QualityCase {
  const char* name;
  int stored;
  int level;  // the engine's level afterwards
  const char* toggles;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const QualityCase& c, std::ostream* os) { *os << c.name; }

// Stored level 3 lies above the highest one, so the engine ends at 2. The toggles go by the stored
// number, and as none stands for 3, even medium, on as authored, goes off.
const QualityCase kQualities[] = {
    {"Low", 0, 0, "L--"},
    {"High", 2, 2, "--H"},
    {"NoSuchLevel", 3, 2, "---"},
};

// Settings already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SettingsQuality : public Settings, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(SettingsQuality, OpeningAppliesTheStoredLevelAndTurnsOnItsToggle) {
  eng::Prefs::SetInt("GRAPHICS_QUALITY", GetParam().stored);
  OpenWindow();
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), GetParam().level);
  EXPECT_EQ(QualityToggles(), GetParam().toggles);
  // Restoring must not write back what was applied: the stored 3 stays 3 although the engine runs
  // at 2.
  EXPECT_EQ(eng::Prefs::GetInt("GRAPHICS_QUALITY"), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsQuality, ::testing::ValuesIn(kQualities),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Settings, AQualityToggleAppliesAndStoresItsLevel) {
  OpenWindow();
  ASSERT_TRUE(eng::UiDriver::Click("SettingsWindow/Panel/Quality/Low"));
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 0);
  // The default of -1 tells a missing key from a stored 0, which is the value for low.
  EXPECT_EQ(eng::Prefs::GetInt("GRAPHICS_QUALITY", -1), 0);
  EXPECT_EQ(QualityToggles(), "L--");
}

TEST_F(Settings, TheSliderSetsTheVolumeAtOnceButOnlySaveStoresIt) {
  eng::Prefs::SetFloat("MASTER_VOLUME", 0.8f);
  OpenWindow();
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.8f) << "restored on opening";
  // The points are fractions of the slider's rectangle, so the drag runs from near its right end
  // to near its left and must leave the value under one half.
  ASSERT_TRUE(eng::UiDriver::Drag("SettingsWindow/Panel/Volume", {0.9f, 0.5f}, {0.2f, 0.5f}));
  float moved = window->volumeSlider->value;
  EXPECT_LT(moved, 0.5f);
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), moved);
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("MASTER_VOLUME"), 0.8f);
  // Closing without saving drops the dragged value: the next opening goes back to the stored 0.8
  // for both the slider and the volume.
  CloseWindow();
  OpenWindow();
  EXPECT_FLOAT_EQ(window->volumeSlider->value, 0.8f);
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.8f);
  window->volumeSlider->SetValue(0.3f);
  ASSERT_TRUE(eng::UiDriver::Click("SettingsWindow/Panel/Save"));
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("MASTER_VOLUME"), 0.3f);
  EXPECT_EQ(window->messageText->text, "Settings Saved Successfully!");
}

TEST_F(Settings, TheLeftHandIsStoredAtOnceAndMirrorsTheNextDrivingButtons) {
  OpenWindow();
  ASSERT_TRUE(eng::UiDriver::Click("SettingsWindow/Panel/Hand/Left"));
  EXPECT_EQ(eng::Prefs::GetInt("LEFT_HANDED", -1), 1);
  EXPECT_TRUE(log.Contains("asldksfjbfa f 1", eng::LogLevel::Info));
  // The panel is created after the hand was chosen and gets one frame to pick up the stored
  // preference. Mirroring shows as an x scale of -1.
  eng::GameObject* panel = eng::GameObject::Create("DrivingButtons");
  auto* buttons = panel->AddComponent<eng::DrivingButtonsPanel>();
  Frames(1);
  EXPECT_TRUE(buttons->mirrored);
  EXPECT_EQ(panel->transform().localScale().x, -1);
  CloseWindow();
  OpenWindow();
  EXPECT_TRUE(window->leftHand->isOn);
  EXPECT_FALSE(window->rightHand->isOn);
}

TEST_F(Settings, SteeringKindIsChosenByItsTogglesAndShownOnOpening) {
  OpenWindow();
  ASSERT_TRUE(eng::UiDriver::Click("SettingsWindow/Panel/Steering/Wheel"));
  EXPECT_EQ(eng::VehicleSettings::mobileController, eng::MobileController::SteeringWheel);
  // Called directly, since no toggle would send a 7. The wheel chosen by the click before must
  // stay.
  window->SetPlayerControls(7);
  EXPECT_EQ(eng::VehicleSettings::mobileController, eng::MobileController::SteeringWheel) << "other values change nothing";
  window->SetPlayerControls(0);
  EXPECT_EQ(eng::VehicleSettings::mobileController, eng::MobileController::TouchScreen);
  CloseWindow();
  OpenWindow();
  EXPECT_TRUE(window->buttonsSteering->isOn);
  EXPECT_FALSE(window->wheelSteering->isOn);
  // Written straight to the static setting, past the window's toggles, so the next opening has to
  // read it from there.
  eng::VehicleSettings::mobileController = eng::MobileController::SteeringWheel;
  CloseWindow();
  OpenWindow();
  EXPECT_TRUE(window->wheelSteering->isOn);
  EXPECT_FALSE(window->buttonsSteering->isOn);
}

TEST_F(Settings, RestoringWorksAlsoWhileItsTogglesAreInTheirGroups) {
  OpenWindow();  // the toggles have joined their groups now
  eng::Prefs::SetInt("GRAPHICS_QUALITY", 3);
  // Switching the component off and on repeats the restoring without closing the window, so the
  // toggles stay in their groups meanwhile. Medium is on as authored, and the stored 3 matches no
  // toggle.
  window->SetEnabled(false);
  window->SetEnabled(true);
  EXPECT_EQ(QualityToggles(), "---") << "even the one toggle on in its group goes off";
}

}  // namespace
