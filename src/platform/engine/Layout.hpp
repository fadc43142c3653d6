#pragma once
// Scene layouts and templates: JSON files under assets/ that describe object trees. The format
// is documented for level designers in docs/layouts.md.
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Math.hpp"

namespace eng {

class GameObject;
class Transform;
class SaveContext;

class Layout {
 public:
  // Scene names in build order, from scenes/build.json.
  static std::vector<std::string> BuildList();
  // The layout file of a scene, relative to the assets folder.
  static std::string ScenePath(const std::string& sceneName);

  // Builds the scene's objects without waking them (Engine::FinishBuild does that).
  // Throws LayoutError naming the file, the object and the word at fault.
  static std::vector<GameObject*> BuildScene(const std::string& file, int sceneHandle);

  // Ids of a scene's root objects that this load will not use (levels other than the one about
  // to be played), given the scene's file and layout. Loading the scene neither builds nor reads
  // them; references to them or into them read as empty. Validate still builds everything.
  using LeaveOut = std::function<std::set<std::string>(const std::string& file, const nlohmann::json& doc)>;
  // Returns the rule it replaces.
  static LeaveOut SetLeaveOut(LeaveOut leaveOut);

  // Creates a template's object tree at a pose, awake and enabled like any new object.
  // Null (with a logged error) when the template cannot be built.
  static GameObject* Instantiate(const std::string& templateFile, Vec3 position, Quat rotation,
                                 Transform* parent = nullptr);
  // A deep copy of an object tree and its components' settings; references inside the tree
  // point to the copies, references outside it stay.
  static GameObject* Instantiate(GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
  static GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);

  // The JSON of a file under assets/, parsed once and cached. Throws LayoutError.
  static const nlohmann::json& Load(const std::string& file);
  // Reads and caches a file now; returns its size in bytes (0 when unreadable: the error
  // comes when it is built).
  static size_t Preload(const std::string& file);
  // Drops a file from the cache, so that its next use reads it again (the file changed on disk).
  static void Forget(const std::string& file);
  // Template files a cached layout places directly.
  static std::vector<std::string> FilesOf(const std::string& file);

  // Builds a scene or template file and throws it away: a check of every type, field,
  // reference and operation name in it.
  static void Validate(const std::string& file);

  // The layout form of an object tree.
  static nlohmann::json Serialize(const GameObject& root, SaveContext& ctx);
};

}  // namespace eng
