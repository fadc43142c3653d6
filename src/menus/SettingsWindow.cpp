/*
 * Ties the settings controls to the preferences store and to the engine's volume, quality and
 * steering settings. Awake subscribes to the quality and hand toggles; OnEnable then puts stored
 * values back by switching those same toggles, so a restored choice runs through the same handlers
 * as a press. Quality and hand are written to the preferences as soon as they change, while the
 * volume is heard at once through SetVolume but stored only by Save. The steering kind lives in a
 * static vehicle setting and not in the preferences.
 */
#include "menus/SettingsWindow.hpp"

#include "menus/Helper.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/ToggleGroup.hpp"
#include "platform/vehicle/MobileControls.hpp"

namespace {

const char* kVolume = "MASTER_VOLUME";
const char* kQuality = "GRAPHICS_QUALITY";
const char* kLeftHanded = "LEFT_HANDED";

// Runs `then` whenever `toggle` turns on; turning it off does nothing.
template <class F>
void OnTurnedOn(eng::Toggle* toggle, F then) {
  if (!toggle) return;
  // get_if gives null when the event carries something other than a bool, so such an event is
  // ignored. The condition tests the pointer first and then the value behind it.
  toggle->onValueChanged.AddListener([then](const eng::Arg& value) {
    if (auto* on = std::get_if<bool>(&value.value); on && *on) then();
  });
}

void TurnOn(eng::Toggle* toggle) {
  if (toggle) toggle->SetIsOn(true);
}

// Off even when it is the one toggle on in its group (the window opens before its toggles join
// their group, so the group cannot be asked to do it).
void TurnOff(eng::Toggle* toggle) {
  if (!toggle) return;
  eng::ToggleGroup* group = toggle->group.get();
  // The group's own rule is remembered, relaxed for this one change and put back afterwards, so
  // the player still cannot empty a group that forbids it. Listeners added through OnTurnedOn
  // ignore the change to off, so clearing a toggle stores nothing.
  bool keep = group && group->allowSwitchOff;
  if (group) group->allowSwitchOff = true;
  toggle->SetIsOn(false);
  if (group) group->allowSwitchOff = keep;
}

}  // namespace

// Subscribing here and not in OnEnable keeps one set of listeners however often the window opens.
// The indices must agree with the ones OnEnable maps back: low 0, medium 1, high 2.
void SettingsWindow::Awake() {
  OnTurnedOn(low.get(), [this] { SetGraphicsQuality(0); });
  OnTurnedOn(medium.get(), [this] { SetGraphicsQuality(1); });
  OnTurnedOn(high.get(), [this] { SetGraphicsQuality(2); });
  OnTurnedOn(leftHand.get(), [this] { SetControlButtonsOrientation(true); });
  OnTurnedOn(rightHand.get(), [this] { SetControlButtonsOrientation(false); });
}

void SettingsWindow::OnEnable() {
  if (eng::Prefs::HasKey(kVolume) && volumeSlider) volumeSlider->SetValue(eng::Prefs::GetFloat(kVolume));
  if (eng::Prefs::HasKey(kQuality)) {
    // Clearing all three first makes the later TurnOn a real change from off to on. With 2 stored,
    // all go off, level 2 is applied, then high turns on and its listener applies and stores 2
    // again, which alters nothing. The direct call also covers a layout where the toggle is
    // absent.
    for (eng::Toggle* t : {low.get(), medium.get(), high.get()}) TurnOff(t);
    int stored = eng::Prefs::GetInt(kQuality);
    SetGraphicsQuality(stored);
    if (stored == 2) TurnOn(high.get());
    else if (stored == 1) TurnOn(medium.get());
    else if (stored == 0) TurnOn(low.get());
  }
  // Without a stored hand the toggles stay as the layout set them. A stored number other than 0 or
  // 1 leaves both off.
  if (eng::Prefs::HasKey(kLeftHanded)) {
    for (eng::Toggle* t : {leftHand.get(), rightHand.get()}) TurnOff(t);
    int stored = eng::Prefs::GetInt(kLeftHanded);
    if (stored == 1) TurnOn(leftHand.get());
    else if (stored == 0) TurnOn(rightHand.get());
  }
  bool wheel = eng::VehicleSettings::mobileController == eng::MobileController::SteeringWheel;
  eng::Toggle* inUse = wheel ? wheelSteering.get() : buttonsSteering.get();
  eng::Toggle* other = wheel ? buttonsSteering.get() : wheelSteering.get();
  // Set without notifying because this only mirrors the current kind; a notification would go to
  // SetPlayerControls as if the player had chosen.
  if (inUse) inUse->SetIsOnWithoutNotify(true);
  if (other) other->SetIsOnWithoutNotify(false);
}

void SettingsWindow::SetVolume() {
  if (volumeSlider) eng::AudioListener::SetVolume(volumeSlider->value);
}

void SettingsWindow::Save() {
  // Without a slider the volume now in force is stored, so saving never changes what is heard.
  float volume = volumeSlider ? volumeSlider->value : eng::AudioListener::volume();
  eng::Prefs::SetFloat(kVolume, volume);
  eng::Prefs::Save();
  eng::AudioListener::SetVolume(volume);
  if (messageText)
    Helper::ShowMessage(messageText.get(), eng::Localization::GetText("settings/save_msg", "Settings Saved Successfully!"),
                        Helper::MessageYellow, 1.5f);
}

void SettingsWindow::SetGraphicsQuality(int index) {
  eng::QualitySettings::SetQualityLevel(index, false);
  eng::Prefs::SetInt(kQuality, index);
}

void SettingsWindow::SetControlButtonsOrientation(bool lefthanded) {
  int stored = lefthanded ? 1 : 0;
  eng::Prefs::SetInt(kLeftHanded, stored);
  eng::Prefs::Save();
  eng::Log::Info("asldksfjbfa f " + std::to_string(stored));
}

void SettingsWindow::SetPlayerControls(int controlsType) {
  if (controlsType == 1) eng::VehicleSettings::mobileController = eng::MobileController::SteeringWheel;
  else if (controlsType == 0) eng::VehicleSettings::mobileController = eng::MobileController::TouchScreen;
}

// Layouts reach the handlers by these op names, so renaming one here also means changing the
// layouts that use it.
ENG_COMPONENT(SettingsWindow) {
  t.field("volumeSlider", &SettingsWindow::volumeSlider);
  t.field("low", &SettingsWindow::low);
  t.field("medium", &SettingsWindow::medium);
  t.field("high", &SettingsWindow::high);
  t.field("leftHand", &SettingsWindow::leftHand);
  t.field("rightHand", &SettingsWindow::rightHand);
  t.field("messageText", &SettingsWindow::messageText);
  t.field("buttonsSteering", &SettingsWindow::buttonsSteering);
  t.field("wheelSteering", &SettingsWindow::wheelSteering);
  t.op("SetVolume", &SettingsWindow::SetVolume);
  t.op("Save", &SettingsWindow::Save);
  t.op("SetGraphicsQuality", &SettingsWindow::SetGraphicsQuality);
  t.op("SetControlButtonsOrientation", &SettingsWindow::SetControlButtonsOrientation);
  t.op("SetPlayerControls", &SettingsWindow::SetPlayerControls);
}
