/*
 * Makes sure the progress is loaded, then sets ready_ before invoking onReady, so a listener that
 * subscribes during or after the event is called at once instead of waiting forever.
 */
#include "ads/AdsStartup.hpp"

#include "state/GameManager.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

void AdsStartup::Start() {
  GameManager& gm = GameManager::Instance();
  if (!gm.Initialized) {
    if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
    Kivo_SaveLoad::LoadProgress();
    gm.Initialized = true;
  }
  ready_ = true;
  onReady.Invoke();
}

void AdsStartup::Subscribe(std::function<void()> listener) {
  if (ready_) listener();
  else onReady.AddListener(std::move(listener));
}

ENG_COMPONENT(AdsStartup) { t.field("onReady", &AdsStartup::onReady); }
