#pragma once
// Shared set-up of the selection screens' tests: a loaded progress record and small UI pieces.
#include <memory>
#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/SaveData.hpp"
#include "support/TestEngine.hpp"

namespace test {

// An engine with a fresh progress record already loaded, as after the splash screen.
struct MenuFixture : EngineFixture {
  SaveData& save;
  MenuFixture() : save(Fresh()) {}
  ~MenuFixture() {
    SaveData::Instance = nullptr;
    GameManager::Instance().Initialized = false;
  }
  static SaveData& Fresh() {
    SaveData::Instance = std::make_shared<SaveData>();
    GameManager& gm = GameManager::Instance();
    gm.Initialized = true;
    gm.currentGameMode = GameMode::CAREER;
    gm.currentSelectedEnvironment = EnvironmentEnum::SUNNY;
    gm.CurrentLevel = 0;
    gm.CurrentPlayer = 0;
    return *SaveData::Instance;
  }
};

inline eng::GameObject* Child(eng::GameObject* parent, const std::string& name) {
  return eng::GameObject::Create(name, parent ? &parent->transform() : nullptr);
}

template <class T>
T* WithComponent(const std::string& name, eng::GameObject* parent = nullptr) {
  return Child(parent, name)->AddComponent<T>();
}

}  // namespace test
