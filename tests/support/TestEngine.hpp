#pragma once
// A fresh engine for one test, with its own empty data directory.
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "support/TestPaths.hpp"

namespace test {

class TempDir {
 public:
  TempDir() {
    std::random_device rd;  // only names the folder; never reaches game logic
    path_ = (std::filesystem::temp_directory_path() / ("stuntway-test-" + std::to_string(rd()) + std::to_string(rd())))
                .string();
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return eng::Paths::Join(path_, name); }

 private:
  std::string path_;
};

struct EngineFixture {
  TempDir data;
  std::unique_ptr<eng::Engine> engine;

  explicit EngineFixture(const std::string& assets = STUNTWAY_SOURCE_ASSETS) {
    eng::EngineOptions o;
    o.assetsDir = assets;
    o.dataDir = data.path();
    engine = std::make_unique<eng::Engine>(o);
  }
};

}  // namespace test
