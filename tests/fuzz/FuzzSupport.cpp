#include "fuzz/FuzzTarget.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "support/TestPaths.hpp"

namespace fs = std::filesystem;

namespace fuzz {

std::vector<Registered>& Targets() {
  static std::vector<Registered> t;
  return t;
}

bool Register(const char* name, Target run) {
  Targets().push_back({name, run});
  return true;
}

const Registered* Find(const std::string& name) {
  for (const Registered& r : Targets())
    if (name == r.name) return &r;
  return nullptr;
}

void Broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz: broken promise at %s:%d: %s\n", file, line, what);
  std::abort();
}

namespace {

void RemoveScratch() {
  std::error_code ec;
  fs::remove_all(ScratchDir(), ec);
}

// The game's assets seen through links, with room for the targets' own files: a scene in the
// build list (scenes/Fuzz.json) and an empty scene to leave it for, a phrase table
// (l10n/Fuzz.json), and fuzz/ for pictures and sounds. Only those are written: the linked
// folders are the source tree's.
std::string MirrorAssets() {
  fs::path real = test::SourceAssets();
  fs::path mirror = fs::path(ScratchDir()) / "assets";
  fs::create_directories(mirror / "scenes");
  fs::create_directories(mirror / "l10n");
  fs::create_directories(mirror / "fuzz");
  for (const auto& e : fs::directory_iterator(real)) {
    std::string name = e.path().filename().string();
    if (name == "scenes" || name == "l10n") continue;
    fs::create_symlink(e.path(), mirror / name);
  }
  for (const char* folder : {"scenes", "l10n"})
    for (const auto& e : fs::directory_iterator(real / folder))
      if (e.path().filename() != "build.json") fs::create_symlink(e.path(), mirror / folder / e.path().filename());
  eng::WriteFileAtomic((mirror / "scenes" / "build.json").string(), R"({"scenes": ["FuzzEmpty", "Fuzz"]})");
  eng::WriteFileAtomic((mirror / "scenes" / "FuzzEmpty.json").string(), R"({"objects": []})");
  eng::WriteFileAtomic((mirror / "scenes" / "Fuzz.json").string(), R"({"objects": []})");
  return mirror.string();
}

}  // namespace

const std::string& ScratchDir() {
  // Never destroyed: the clean-up at exit runs after the destructors of statics.
  static const std::string& dir = *new std::string([] {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("stuntway-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(d, ec);
    fs::create_directories(d);
    std::atexit(RemoveScratch);
    return d.string();
  }());
  return dir;
}

void EnsureEngine() {
  if (eng::Engine::Exists()) return;
  eng::Log::SetStderr(false);
  eng::SetDurableWrites(false);
  eng::EngineOptions o;
  o.assetsDir = MirrorAssets();
  o.dataDir = ScratchDir() + "/data";
  // Lives as long as the process: every input runs in the same engine, as a game's screens do.
  new eng::Engine(o);
}

}  // namespace fuzz
