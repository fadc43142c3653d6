// A UI script (--ui-script) as the game reads it, then played for a few frames on an empty
// screen: refused with the line at fault, or steps that end or fail in their time.
#include <string>

#include "app/UiScript.hpp"
#include "fuzz/FuzzTarget.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"

STUNTWAY_FUZZ_TARGET(UiScript) {
  fuzz::EnsureEngine();
  const std::string file = fuzz::ScratchDir() + "/script.txt";
  FUZZ_CHECK(eng::WriteFileAtomic(file, std::string(reinterpret_cast<const char*>(data), size)));
  app::UiScript script;
  std::string error;
  if (!script.Load(file, error)) {
    FUZZ_CHECK(!error.empty());
    return;
  }
  // Long frames, so that waits and the time limits of clicks run out within a few of them.
  for (int frame = 0; frame < 40 && script.BeforeFrame(30); ++frame) {
    eng::Engine::Get().Frame(1.0f / 60);
    script.TakeScreenshot();
  }
}
