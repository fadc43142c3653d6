/*
 * Prepares the engine and the saved progress, then times the splash in a routine. Start loads the
 * progress before the routine begins, so the language step at half time finds it in place.
 */
#include "startup/Kivo_SplashScreen.hpp"

#include "ads/Kivo_AdsManager.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Image.hpp"
#include "startup/LanguageSelection.hpp"
#include "state/GameManager.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

namespace {
const char* kLanguageSelected = "LANGUAGE_SELECTED";

LanguageSelection* ActiveLanguageSelection() {
  // Searches all components and returns the first one that is active and enabled, or null when
  // there is none.
  for (eng::Component* c : eng::Engine::Get().AllComponents())
    if (auto* l = dynamic_cast<LanguageSelection*>(c); l && l->isActiveAndEnabled()) return l;
  return nullptr;
}
}  // namespace

void Kivo_SplashScreen::Start() {
  // A time scale of 0 left by an earlier scene would stall the splash, since its waits run on
  // scaled time.
  eng::Time::SetTimeScale(1);
  eng::AudioListener::SetPause(false);
  eng::Application::SetScreenSleepAllowed(false);
  eng::Time::SetTargetFrameRate(60);
  GameManager& gm = GameManager::Instance();
  // Guards the progress in memory: a later visit to the splash must not replace it with the file's
  // contents.
  if (!gm.Initialized) {
    SaveData::Instance = std::make_shared<SaveData>();
    Kivo_SaveLoad::LoadProgress();
    gm.Initialized = true;
  }
  // Lasts as long as both waits in Splash together, 2 + 2 seconds for a WaitTime of 4.
  if (loadingBar) eng::Tween::Fill(*loadingBar, 1, WaitTime).SetFrom(0).SetOwner(*this);
  StartCoroutine(Splash());
}

eng::Routine Kivo_SplashScreen::Splash() {
  co_await eng::WaitForSeconds(WaitTime * 0.5f);
  if (eng::Prefs::GetInt(kLanguageSelected, 0) != 0) {
    if (LanguageSelection* l = ActiveLanguageSelection()) l->UpdateLocalization();
  } else {
    if (languageSelectScreen) languageSelectScreen->SetActive(true);
    // Records that this step was reached, not that a language was picked: a player who ignores the
    // screen does not get it again. Saved at once so it does not depend on a later save.
    eng::Prefs::SetInt(kLanguageSelected, 1);
    eng::Prefs::Save();
  }
  Kivo_AdsManager::ShowBanner(0, "Main Menu");
  co_await eng::WaitForSeconds(WaitTime * 0.5f);
  // The member's name is used as the scene name, so the two must match.
  eng::SceneManager::LoadScene(eng::EnumName(NextScene));
}

ENG_COMPONENT(Kivo_SplashScreen) {
  t.field("NextScene", &Kivo_SplashScreen::NextScene);
  t.field("languageSelectScreen", &Kivo_SplashScreen::languageSelectScreen);
  t.field("WaitTime", &Kivo_SplashScreen::WaitTime);
  t.field("loadingBar", &Kivo_SplashScreen::loadingBar);
}
