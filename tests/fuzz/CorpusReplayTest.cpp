// Every file of the committed corpus through its fuzz target, so that what fuzzing once found
// stays fixed: the seeds, and each crash found, kept as tests/fuzz/corpus/<target>/crash-*.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.hpp"
#include "platform/engine/Files.hpp"
#include "support/TestPaths.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const fuzz::Registered& r : fuzz::Targets()) names.push_back(r.name);
  return names;
}

class FuzzCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzCorpus, EveryFileRunsClean) {
  const fuzz::Registered* target = fuzz::Find(GetParam());
  ASSERT_NE(target, nullptr);
  fs::path dir = fs::path(STUNTWAY_SOURCE_ASSETS).parent_path() / "tests" / "fuzz" / "corpus" / GetParam();
  ASSERT_TRUE(fs::is_directory(dir)) << "no seed corpus at " << dir;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  EXPECT_FALSE(files.empty());
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.string());
    std::string bytes = eng::ReadFile(f.string()).value_or("");
    target->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Replay, FuzzCorpus, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
