#pragma once
// A fresh engine on the game's assets with every class-wide piece of game state back at its
// start-of-process value, a captured log, and helpers to run the start-up and menu scenes.
#include <gtest/gtest.h>

#include <string>

#include "ads/BrenxAdsManager.hpp"
#include "ads/TorviAds.hpp"
#include "gameplay/Kivo_GameController.hpp"
#include "menus/ScreenFader.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/vehicle/MobileControls.hpp"
#include "state/GameManager.hpp"
#include "state/SaveData.hpp"
#include "support/TestEngine.hpp"

namespace menutest {

inline constexpr float kFrame = 1.0f / 60.0f;

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() { ResetProcessState(); }
  ~MenuTest() override {
    fx.engine.reset();
    ResetProcessState();
  }

  static void ResetProcessState() {
    GameManager::Instance() = GameManager();
    SaveData::Instance.reset();
    Kivo_GameController::FirstGamePlay = true;
    ScreenFader::Instance = nullptr;
    TorviAds::_instance = nullptr;
    BrenxAdsManager::instance = nullptr;
    eng::Application::SetHasBackKey(false);
    eng::AudioListener::SetVolume(1);
    eng::VehicleSettings::mobileController = eng::MobileController::TouchScreen;
    eng::Localization::SetLanguage("English");
  }

  // Loads `scene` as the first scene, runs its first frame (the components' Start).
  void Open(const std::string& scene) {
    ASSERT_TRUE(fx.engine->LoadFirstScene(scene));
    Frames(1);
  }
  void Frames(int n) { fx.engine->RunFrames(n, kFrame); }
  void Seconds(double s) { Frames(int(s / kFrame + 0.5)); }
  std::string Scene() const { return eng::SceneManager::GetActiveScene().name; }
  // An active object by name or path.
  static eng::GameObject* Find(const std::string& path) { return eng::GameObject::Find(path); }
  // The first object with this name, active or not.
  static eng::GameObject* FindAny(const std::string& name) {
    for (eng::GameObject* g : eng::Engine::Get().AllObjects())
      if (g->name == name) return g;
    return nullptr;
  }
  static bool Shown(const std::string& name) {
    eng::GameObject* g = FindAny(name);
    return g && g->activeInHierarchy();
  }
  template <class T>
  static T* Component(const std::string& path) {
    eng::GameObject* g = Find(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* First() {
    for (eng::Component* c : eng::Engine::Get().AllComponents())
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }

  test::EngineFixture fx;
  eng::LogCapture log;
};

}  // namespace menutest
