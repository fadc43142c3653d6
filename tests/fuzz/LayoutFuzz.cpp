// A scene or template layout with its components' fields, as the game builds it: checked,
// then built and run for a few frames.
#include <string>

#include "fuzz/FuzzTarget.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"

STUNTWAY_FUZZ_TARGET(Layout) {
  fuzz::EnsureEngine();
  eng::Engine& engine = eng::Engine::Get();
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
  engine.LoadFirstScene("FuzzEmpty");
}
