/*
 * Gives the selection screens their shared opening steps and small per-frame helpers as free
 * functions. They work on process-wide objects for the fader, the game manager, the save record
 * and the ads, and those that need a fader, an ad interface, a load or a bar do nothing when it is
 * absent.
 */
#include "menus/MenuScreen.hpp"

#include "ads/TorviAds.hpp"
#include "menus/ScreenFader.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/ui/Image.hpp"
#include "state/GameManager.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"
#include "state/SavedIndex.hpp"

namespace menu {

void RevealScreen() {
  if (ScreenFader::Instance) ScreenFader::Instance->FadeOut(1, nullptr, true);
}

void ResumeWorld() {
  eng::Time::SetTimeScale(1);
  eng::AudioListener::SetPause(false);
}

void LoadProgressOnce() {
  GameManager& gm = GameManager::Instance();
  // The flag sits on the game manager, so it outlives the scene that set it and a later screen
  // keeps the record already in use.
  if (gm.Initialized) return;
  SaveData::Instance = std::make_shared<SaveData>();
  Kivo_SaveLoad::LoadProgress();
  gm.Initialized = true;
  // A screen opened first (a run that starts on it) speaks the saved language too.
  static SavedIndex language("language");
  if (SaveData::Instance) eng::Localization::SetLanguage(eng::EnumName(language.Read(SaveData::Instance->language)));
}

void RegisterAdAction() {
  if (TorviAds* ads = TorviAds::Instance()) ads->initialize(true);
}

void ShowLoadProgress(const std::shared_ptr<eng::AsyncOperation>& async, eng::Image* bar) {
  if (!async || !bar) return;
  // A progress of 0.5 fills half the bar, while 0.9 or more fills it whole.
  bar->SetFillAmount(async->progress >= 0.9f ? 1.0f : async->progress);
}

bool BackKeyHeld() { return eng::Application::hasBackKey() && eng::Input::GetKey(eng::Key::Escape); }

}  // namespace menu
