// A scene or template layout with its components' fields, as the game builds it: checked,
// then built and run for a few frames.
#include <set>
#include <string>

#include "fuzz/FuzzTarget.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"

namespace {

// Root objects kept across scene loads (the ones a singleton such as the screen fader keeps).
std::set<eng::GameObject*> KeptRoots() {
  std::set<eng::GameObject*> roots;
  for (eng::GameObject* g : eng::Engine::Get().AllObjects())
    if (!g->transform().parent() && g->sceneHandle() == -1) roots.insert(g);
  return roots;
}

}  // namespace

STUNTWAY_FUZZ_TARGET(Layout) {
  fuzz::EnsureEngine();
  eng::Engine& engine = eng::Engine::Get();
  // What the engine itself keeps stays; what an input kept is destroyed after it, so every
  // input starts from the same engine and a finding replays alone.
  static const std::set<eng::GameObject*> engineKept = KeptRoots();
  const std::string file = "scenes/Fuzz.json";
  FUZZ_CHECK(eng::WriteFileAtomic(eng::Paths::Join(eng::Paths::Assets(), file),
                                  std::string(reinterpret_cast<const char*>(data), size)));
  eng::Layout::Forget(file);
  bool scene = false;
  try {
    eng::Layout::Validate(file);
    const nlohmann::json& doc = eng::Layout::Load(file);
    scene = doc.is_object() && doc.contains("objects");
  } catch (const eng::LayoutError&) {
    return;  // refused with its reason, as a broken layout should be
  }
  eng::Time::SetTimeScale(1);
  if (scene) engine.LoadFirstScene("Fuzz");
  else eng::Layout::Instantiate(file, {0, 0, 0}, {});
  for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
  for (eng::GameObject* g : KeptRoots())
    if (!engineKept.count(g)) engine.Destroy(g);
  engine.LoadFirstScene("FuzzEmpty");
}
