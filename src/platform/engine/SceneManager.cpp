/*
 * A thin static front to the Engine, which holds the build list and carries out the loads. Names
 * are first turned into build indices, so the overloads taking a name end in those taking an
 * index, and both kinds of load reach RequestSceneLoad.
 */
#include "platform/engine/SceneManager.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {

// Linear search in build order; of names differing only in letter case, the first wins.
int SceneManager::BuildIndexOf(const std::string& name) {
  const auto& scenes = Engine::Get().buildScenes();
  for (size_t i = 0; i < scenes.size(); ++i)
    if (detail::EqualsIgnoreCase(scenes[i], name)) return int(i);
  return -1;
}

bool SceneManager::LoadScene(const std::string& name) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build list");
    return false;
  }
  return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) { return Engine::Get().RequestSceneLoad(buildIndex, nullptr); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build list");
    return nullptr;
  }
  return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  // The operation is shared with the engine by the request; when that is refused, the caller gets
  // null instead of an operation.
  if (!Engine::Get().RequestSceneLoad(buildIndex, op)) return nullptr;
  return op;
}

Scene SceneManager::GetActiveScene() { return Engine::Get().activeScene(); }

int SceneManager::sceneCountInBuildSettings() { return int(Engine::Get().buildScenes().size()); }

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
  const auto& s = Engine::Get().buildScenes();
  // The range is checked before the cast, since a negative index would become a huge size_t.
  return buildIndex >= 0 && buildIndex < int(s.size()) ? s[size_t(buildIndex)] : std::string();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->alive()) return;
  // For a hierarchy A/B/C, passing C marks A.
  GameObject& root = object->transform().root().gameObject();
  Engine::Get().MarkPersistent(root);
}

}  // namespace eng
