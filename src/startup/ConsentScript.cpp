/*
 * Runs the consent scene on two timed routines, one that answers and one that leaves. Both answers
 * meet in Answered; Yes differs only in the preference it writes first.
 */
#include "startup/ConsentScript.hpp"

#include "ads/Kivo_AdsManager.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Image.hpp"

void ConsentScript::Start() { StartCoroutine(Opening()); }

// Runs even after an early answer, so the ads are initialised twice then; the first answer's
// leave routine loads the splash before this one's would.
eng::Routine ConsentScript::Opening() {
  co_await eng::WaitForSeconds(0.5f);
  // The first child replaces a dialog set in the layout. Without children the field keeps its
  // value, which may be empty, so Answered checks it.
  if (transform().childCount() > 0) dialog = &transform().GetChild(0)->gameObject();
  No();
}

void ConsentScript::Yes() {
  eng::Prefs::SetInt("IsFirsttime", 1);
  Answered();
}

void ConsentScript::No() { Answered(); }

void ConsentScript::Answered() {
  Kivo_AdsManager::InitializeAds();
  if (dialog) dialog->SetActive(false);
  // `loading_` lets only the first answer start the bar, so a second one does not throw it back to
  // 0. The 5 seconds match the wait in Leave: the bar is full as the scene changes.
  if (loadingBar && !loading_) eng::Tween::Fill(*loadingBar, 1, 5).SetFrom(0).SetOwner(*this);
  loading_ = true;
  StartCoroutine(Leave());
}

eng::Routine ConsentScript::Leave() {
  co_await eng::WaitForSeconds(5);
  eng::SceneManager::LoadScene(SplashScreen);
}

ENG_COMPONENT(ConsentScript) {
  t.field("SplashScreen", &ConsentScript::SplashScreen);
  t.field("dialog", &ConsentScript::dialog);
  t.field("loadingBar", &ConsentScript::loadingBar);
  t.op("Yes", &ConsentScript::Yes);
  t.op("No", &ConsentScript::No);
  t.op("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy);
  t.op("openTermPolicy", &ConsentScript::openTermPolicy);
}
