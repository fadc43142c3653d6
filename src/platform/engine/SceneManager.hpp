#pragma once
// Scenes by name (letter case ignored: "Gameplay" and "GamePlay" are one scene) or build index.
// A load at once takes effect at the end of the frame; an asynchronous load reads its files over
// the following frames, its progress rising to 0.9, and reaches 1 when the scene is active.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  // While false the scene is read but not activated; progress waits at 0.9.
  bool allowSceneActivation = true;
};

struct Scene {
  std::string name;
  int buildIndex = -1;
  int handle = 0;
  bool IsValid() const { return buildIndex >= 0; }
};

class SceneManager {
 public:
  // False (with a logged error) when no scene has that name or index.
  static bool LoadScene(const std::string& name);
  static bool LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static Scene GetActiveScene();
  static int sceneCountInBuildSettings();
  static std::string NameOfBuildIndex(int buildIndex);
  // The build index of a scene name, ignoring letter case; -1 when unknown.
  static int BuildIndexOf(const std::string& name);
  // Keeps the object's whole hierarchy across scene loads.
  static void DontDestroyOnLoad(GameObject* object);
};

}  // namespace eng
