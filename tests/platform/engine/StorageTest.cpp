// The preferences store, atomic file writes and the random source.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "EngineTestSupport.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Random.hpp"

namespace engtest {
namespace {

namespace fs = std::filesystem;
using eng::Prefs;

// Covers three services: the preferences store, the atomic file writer and the random source.
// Preferences tests set values, have them written by Save or by the end of a frame, and then
// reopen the file, so what they read back has been through the disk. The file tests work in
// temporary folders and also look at what is left beside the target. The random source is one
// shared generator, so a test that depends on its sequence seeds it first or starts an engine that
// does.
class Preferences : public EngineTest {
 protected:
  // Lies in the fixture's data folder, so tests can put damaged text in the same file with
  // data_.Write.
  std::string PrefsFile() const { return (data_.path() / "prefs.json").string(); }
  // Makes the store read the file again; without it the values would simply come from memory.
  void Reopen() { Prefs::Open(PrefsFile()); }
};

TEST_F(Preferences, TypesSurviveWritingAndReopening) {
  Prefs::SetInt("coins", 1250);
  Prefs::SetInt("negative", -7);
  Prefs::SetFloat("volume", 0.75f);
  Prefs::SetFloat("whole", 3.0f);  // a whole float stays a float
  Prefs::SetString("name", "Zoë \"the\" racer");
  Prefs::SetString("empty", "");
  Prefs::Save();
  Reopen();
  EXPECT_EQ(Prefs::GetInt("coins"), 1250);
  EXPECT_EQ(Prefs::GetInt("negative"), -7);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.75f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("whole", -1), 3.0f);
  // The fallback shows that 3.0 was stored as a float and did not turn into an int on its way
  // through the file.
  EXPECT_EQ(Prefs::GetInt("whole", -1), -1);
  EXPECT_EQ(Prefs::GetString("name"), "Zoë \"the\" racer");
  // An empty string is a stored value: the key exists, and the fallback "x" is not used.
  EXPECT_TRUE(Prefs::HasKey("empty"));
  EXPECT_EQ(Prefs::GetString("empty", "x"), "");
}

// A text cut inside a character is no reason to lose the whole file: the broken bytes are
// saved as replacement characters.
TEST_F(Preferences, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
  Prefs::SetInt("coins", 1250);
  // 0xC3 opens a two-byte UTF-8 character whose second byte is missing. It comes back as EF BF BD,
  // the replacement character U+FFFD.
  Prefs::SetString("name", "Zo\xC3");
  Prefs::Save();
  Reopen();
  EXPECT_EQ(Prefs::GetInt("coins"), 1250);
  EXPECT_EQ(Prefs::GetString("name"), "Zo\xEF\xBF\xBD");
}

TEST_F(Preferences, ChangesReachTheFileAtTheEndOfTheFrame) {
  Prefs::SetInt("IsFirsttime", 1);
  // Setting a value changes only memory; the file does not exist until the frame ends.
  EXPECT_FALSE(eng::FileExists(PrefsFile()));
  engine_->Frame(0.02f);
  ASSERT_TRUE(eng::FileExists(PrefsFile()));
  // A deletion counts as a change too and has to reach the file, or the key would be back after
  // reopening.
  Prefs::DeleteKey("IsFirsttime");
  engine_->Frame(0.02f);
  Reopen();
  EXPECT_FALSE(Prefs::HasKey("IsFirsttime"));
}

TEST_F(Preferences, MissingKeysAndOtherTypesGiveTheFallback) {
  Prefs::SetInt("i", 5);
  Prefs::SetFloat("f", 2.5f);
  Prefs::SetString("s", "text");
  EXPECT_EQ(Prefs::GetInt("missing", 42), 42);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::GetString("missing", "fb"), "fb");
  EXPECT_EQ(Prefs::GetInt("missing"), 0);
  EXPECT_EQ(Prefs::GetFloat("i", -1), -1) << "an int is not read as a float";
  EXPECT_EQ(Prefs::GetString("i", "fb"), "fb");
  EXPECT_EQ(Prefs::GetInt("f", -1), -1);
  EXPECT_EQ(Prefs::GetInt("s", -1), -1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("s", -1), -1);
  // A key holds one value of one type, so the text replaces the int and does not sit beside it.
  Prefs::SetString("i", "now text");
  EXPECT_EQ(Prefs::GetString("i"), "now text") << "a key may change type";
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("s"));
}

TEST_F(Preferences, DamagedFileIsLoggedAndReadAsEmpty) {
  // In turn: JSON cut short, an empty file, valid JSON that is not an object, and bytes that are
  // not JSON.
  for (const char* text : {"{\"coins\": {\"int\": 5", "", "[1, 2]", "\x01\x02garbage"}) {
    SCOPED_TRACE(text);
    data_.Write("prefs.json", text);
    eng::LogCapture log;
    Reopen();
    EXPECT_TRUE(log.Contains("Preferences file " + PrefsFile() + " is damaged; starting with empty preferences",
                             eng::LogLevel::Warning));
    // From the second round on, this also shows that the 9 saved in the round before is gone from
    // memory once the damaged file is read.
    EXPECT_FALSE(Prefs::HasKey("coins"));
    Prefs::SetInt("coins", 9);  // and the store works on
    Prefs::Save();
    Reopen();
    EXPECT_EQ(Prefs::GetInt("coins"), 9);
  }
}

TEST_F(Preferences, DamagedEntriesAreSkippedOneByOne) {
  // Numbers beyond their type would come back changed (a float too large is saved as null).
  data_.Write("prefs.json", R"({"good": {"int": 4}, "bad": {"int": "four"}, "odd": 5, "two": {"int": 1, "float": 2},
    "huge": {"float": 1e75}, "long": {"int": 3000000000}, "edge": {"float": 3.0e38}})");
  eng::LogCapture log;
  Reopen();
  EXPECT_EQ(Prefs::GetInt("good"), 4);
  // 3.0e38 is just below the largest float, about 3.4e38, so it is kept; 1e75 is far above it and
  // dropped.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("edge"), 3.0e38f);
  // One damaged entry costs only itself. An entry with two types is damaged as well, and
  // 3000000000 is above the largest int, 2147483647.
  for (const char* key : {"bad", "odd", "two", "huge", "long"}) {
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_TRUE(log.Contains("Preferences file " + PrefsFile() + ": ignoring damaged entry '" + key + "'")) << key;
  }
}

// ---- files --------------------------------------------------------------------------------

TEST(Files, WriteFileAtomicReplacesTheWholeFileAndLeavesNoTemporary) {
  TempDir dir;
  // Neither folder exists yet, so the write has to create both.
  const std::string path = (dir.path() / "deep" / "er" / "save.json").string();
  ASSERT_TRUE(eng::WriteFileAtomic(path, std::string(10000, 'x')));
  // Much shorter than the 10,000 characters before it: writing over the old file in place would
  // leave their tail behind.
  ASSERT_TRUE(eng::WriteFileAtomic(path, "short"));
  EXPECT_EQ(eng::ReadFile(path), "short");
  dir.Write("deep/er/save.json.tmp", "left by a crash");
  // A leftover temporary must not get in the way, and empty content is a valid write that still
  // replaces the file.
  ASSERT_TRUE(eng::WriteFileAtomic(path, ""));
  EXPECT_EQ(eng::ReadFile(path), "");
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir.path() / "deep" / "er")) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"save.json"});
}

TEST(Files, FailedWriteIsLoggedAndKeepsTheOldFile) {
  TempDir dir;
  dir.Write("blocker", "a file, not a folder");
  eng::LogCapture log;
  // The path needs a folder where a plain file stands, so the write can't succeed. It reports this
  // by returning false and logging, not by throwing.
  EXPECT_FALSE(eng::WriteFileAtomic((dir.path() / "blocker" / "save.json").string(), "x"));
  EXPECT_FALSE(log.entries().empty());

  const std::string target = (dir.path() / "target").string();
  ASSERT_TRUE(eng::WriteFileAtomic(target, "old"));
  fs::create_directory(target + ".tmp");  // the temporary cannot be made
  EXPECT_FALSE(eng::WriteFileAtomic(target, "new"));
  EXPECT_EQ(eng::ReadFile(target), "old");
  // A missing file gives nullopt, which keeps it apart from an empty file, read as "".
  EXPECT_EQ(eng::ReadFile((dir.path() / "missing").string()), std::nullopt);
}

// ---- random -------------------------------------------------------------------------------

std::vector<std::uint64_t> Draws(std::uint64_t seed) {
  // Seeding starts the sequence over, so the result depends on `seed` alone and not on earlier
  // draws.
  eng::Random::Seed(seed);
  std::vector<std::uint64_t> out;
  for (int i = 0; i < 64; ++i) out.push_back(eng::Random::Next());
  return out;
}

TEST(RandomSource, SameSeedSameSequence) {
  EXPECT_EQ(Draws(42), Draws(42));
  EXPECT_NE(Draws(42), Draws(43));
  // Seed 0 is a seed like the others and must not share its sequence with 1.
  EXPECT_NE(Draws(0), Draws(1));
  TempDir data;
  std::vector<int> runs[2];
  for (auto& run : runs) {
    // No call to Seed here: both engines get the seed 7 in their options, and equal draws show
    // that starting an engine resets the generator.
    eng::Engine engine(eng::EngineOptions{FixtureAssets(), data.str(), 7, true});
    for (int i = 0; i < 16; ++i) run.push_back(eng::Random::Range(0, 1000));
  }
  EXPECT_EQ(runs[0], runs[1]) << "the engine seeds the source";
}

TEST(RandomSource, IntRangeExcludesTheTopAndHandlesEmptyRanges) {
  eng::Random::Seed(3);
  struct Case {
    int lo, hi;
  };
  for (Case c : {Case{0, 3}, Case{-3, 0}, Case{10, 11}, Case{-1000000, 1000000}}) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
    std::set<int> seen;
    // With at most three possible values, 3000 draws make it practically impossible to miss one by
    // chance, so a missing value means a wrong range.
    for (int i = 0; i < 3000; ++i) {
      int v = eng::Random::Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    // Left out for the wide range, where 3000 draws can't cover two million values.
    if (c.hi - c.lo <= 3) {
      EXPECT_EQ(int(seen.size()), c.hi - c.lo) << "every value comes up";
    }
  }
  // Equal or reversed bounds hold no value to draw, so the lower bound comes back, even for the
  // most extreme pair.
  for (Case c : {Case{5, 5}, Case{5, 2}, Case{INT_MAX, INT_MIN}}) {
    EXPECT_EQ(eng::Random::Range(c.lo, c.hi), c.lo);
  }
  for (int i = 0; i < 1000; ++i) {
    // The width here is 4294967295, which does not fit an int, so the range must be worked out in
    // a wider or unsigned type.
    int v = eng::Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    // The float version may return its top value, unlike the int version, so the check below
    // allows equality.
    float f = eng::Random::Range(-2.0f, 3.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 3.0f);
    float u = eng::Random::Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
}

}  // namespace
}  // namespace engtest
