/*
 * Checks the progress file from end to end: what a save writes, which files a load accepts, and
 * when a load sets the file aside for a new game. The tests share the record in SaveData::Instance
 * and the file in the fixture's own data directory; they save, alter the text on disk and load it
 * into a fresh record. Whether a load reset the progress is read from the captured log, so the
 * LogCapture is made before the load it watches. The last test follows the same path through the
 * built game, run as a separate process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "state/GameManager.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"
#include "state/SaveDataInit.hpp"
#include "support/TestEngine.hpp"

namespace {

constexpr const char* kReset = "Save file modification detected, Resetting your progress !";

// The fixture's engine and empty data directory are built as a member, before SetUp() runs, so the
// save path is valid by then. No file carries over from one test to the next, but the statics
// would, hence SetUp() sets them anew.
class SaveLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::Instance() = GameManager();
    // The counts have to be set before the record is made: a new SaveData sizes its best-time
    // lists from them, here 100 and 15 entries.
    GameManager::totalCareerModeLevelsCount = 100;
    GameManager::totalMutiplayerModeLevelsCount = 15;
    SaveData::Instance = std::make_shared<SaveData>();
  }
  std::string Path() const { return Kivo_SaveLoad::GetSavePath(); }
  // A load moves a file it refuses to this name, so tests can compare it with what they wrote.
  std::string Rejected() const { return fx.data.file("SavedGame.rejected.json"); }
  // An absent file gives empty text; parsing that throws, which fails the test.
  std::string Text() const { return eng::ReadFile(Path()).value_or(""); }
  // ASSERT_TRUE leaves this helper only: after a failed write the test is marked as failed, but
  // the caller carries on.
  void Write(const std::string& text) const { ASSERT_TRUE(eng::WriteFileAtomic(Path(), text)); }
  // Loads into a fresh record, as a scene's start-up does.
  void Reload() {
    // Without a new record, values still in memory from before the save would satisfy the checks
    // even if the load read nothing.
    SaveData::Instance = std::make_shared<SaveData>();
    Kivo_SaveLoad::LoadProgress();
  }
  test::EngineFixture fx;
};

TEST_F(SaveLoadTest, FirstRunWritesANewGameWithAValidDigest) {
  eng::LogCapture log;
  Kivo_SaveLoad::LoadProgress();
  EXPECT_EQ(Path(), fx.data.file("SavedGame.json"));
  EXPECT_TRUE(log.Contains("New Game Creation Successful --> " + Path()));
  EXPECT_TRUE(log.Contains("SavedGame Path" + Path()));

  // ordered_json keeps the members in file order; plain nlohmann::json would sort them and the key
  // comparison below could not check the order.
  auto doc = nlohmann::ordered_json::parse(Text());
  std::vector<std::string> keys;
  for (auto& [k, _] : doc.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"playerName", "playerAvatarIndex", "language", "RemoveAds",
                                            "CareerModeLevel", "MultiplayerModeLevel", "Coins", "players",
                                            "environments", "careerLevelBestTime", "multiplayerLevelBestTime",
                                            "hashOfSaveData"}));
  EXPECT_EQ(doc["playerName"], "(No Name)");
  EXPECT_EQ(doc["language"], 0);
  EXPECT_EQ(doc["CareerModeLevel"], 1);
  EXPECT_EQ(doc["Coins"], 0);
  EXPECT_TRUE(doc["players"].empty());
  EXPECT_EQ(doc["careerLevelBestTime"].size(), 100u);
  EXPECT_EQ(doc["multiplayerLevelBestTime"].size(), 15u);
  // The digest is that of the same text with an empty digest.
  std::string canonical = Text();
  std::string hash = doc["hashOfSaveData"];
  // Only the characters between the quotes are cut, so the member stays in the hashed text with an
  // empty value. The indentation is part of that text too.
  canonical.replace(canonical.find(hash), hash.size(), "");
  EXPECT_EQ(hash, Kivo_SaveLoad::HashGenerator(canonical));
  EXPECT_EQ(hash.size(), 64u);
}

TEST_F(SaveLoadTest, NewGameListsFollowTheLevelScreensCounts) {
  // Changed after SetUp() has built its record, so the 7 can only come from the count as it stands
  // when `fresh` is constructed.
  GameManager::totalCareerModeLevelsCount = 7;
  SaveData fresh;
  EXPECT_EQ(fresh.careerLevelBestTime->size(), 7u);
}

TEST_F(SaveLoadTest, SavedValuesLoadBackUnchangedWithoutAReset) {
  SaveData& s = *SaveData::Instance;
  // Quotes need JSON escapes and the other letters take several bytes each; both must come back
  // unchanged or the digest would differ.
  s.playerName = "Zoë \"Drift\" 日本";
  s.Coins = 1234;
  s.language = Language::Arabic;
  s.RemoveAds = true;
  s.players = std::make_shared<std::vector<PlayerSaveableAttributes>>(
      std::vector<PlayerSaveableAttributes>{{"Rocket", false}, {"Tank", true}});
  s.environments = std::make_shared<std::vector<EnvironmentSaveableAttributes>>(
      std::vector<EnvironmentSaveableAttributes>{{"SUNNY", false}});
  (*s.careerLevelBestTime)[0] = 12.345f;
  Kivo_SaveLoad::SaveProgress();
  std::string first = Text();

  eng::LogCapture log;
  Reload();
  EXPECT_FALSE(log.Contains(kReset));
  EXPECT_TRUE(log.Contains("Game Load Successful --> " + Path()));
  const SaveData& r = *SaveData::Instance;
  EXPECT_EQ(r.playerName, "Zoë \"Drift\" 日本");
  EXPECT_EQ(r.Coins, 1234);
  EXPECT_EQ(r.language, Language::Arabic);
  ASSERT_EQ(r.players->size(), 2u);
  EXPECT_TRUE((*r.players)[1].Locked);
  EXPECT_EQ((*r.environments)[0].name, "SUNNY");
  EXPECT_EQ((*r.careerLevelBestTime)[0], 12.345f);
  // Saving the loaded record must give the same file byte for byte, digest included, which also
  // covers the members not compared one by one above.
  Kivo_SaveLoad::SaveProgress();
  EXPECT_EQ(Text(), first);
}

TEST_F(SaveLoadTest, BestTimesSurviveTheirOwnTextAndTheCheck) {
  // A time that read back as a neighbouring float would alter the digest and look like tampering.
  // The list mixes fractions without an exact binary form, very small and very large values, and
  // 16777217, which a float rounds to 16777216. As -0.0f equals 0.0f, a sign lost in loading shows
  // only in the text comparison at the end.
  const float times[] = {0.1f, 1.0f / 3.0f, 123.456f, 1e-7f, 3.4e38f, 59.99f, 16777217.0f, -0.0f};
  auto& list = *SaveData::Instance->careerLevelBestTime;
  for (size_t i = 0; i < std::size(times); ++i) list[i] = times[i];
  Kivo_SaveLoad::SaveProgress();
  std::string first = Text();
  eng::LogCapture log;
  Reload();
  EXPECT_FALSE(log.Contains(kReset));
  for (size_t i = 0; i < std::size(times); ++i) EXPECT_EQ((*SaveData::Instance->careerLevelBestTime)[i], times[i]);
  Kivo_SaveLoad::SaveProgress();
  EXPECT_EQ(Text(), first);
}

// The digest is checked against the loaded values written out again, not against the bytes of the
// file, so layout and member order do not count.
TEST_F(SaveLoadTest, ReindentedOrReorderedFilePasses) {
  SaveData::Instance->Coins = 77;
  Kivo_SaveLoad::SaveProgress();
  auto doc = nlohmann::json::parse(Text());  // std::map: members come back sorted
  // One tab per level instead of the saved indent, and sorted members: "CareerModeLevel" now
  // stands before "playerName".
  Write(doc.dump(1, '\t'));
  eng::LogCapture log;
  Reload();
  EXPECT_FALSE(log.Contains(kReset));
  EXPECT_EQ(SaveData::Instance->Coins, 77);
}

// Each edit of a valid file must reset the progress to a new game.
TEST_F(SaveLoadTest, TamperedOrBrokenFilesResetTheProgress) {
  struct Case {
    const char* what;
    std::function<std::string(const std::string&)> edit;
  };
  // Makes an edit that changes the first match. The strings are captured by value because the edit
  // runs after this call has returned. If `from` does not occur, the file stays valid and the case
  // fails for lack of a reset, so a changed file layout cannot slip through.
  auto replace = [](std::string from, std::string to) {
    return [from, to](const std::string& t) {
      std::string s = t;
      size_t at = s.find(from);
      if (at != std::string::npos) s.replace(at, from.size(), to);
      return s;
    };
  };
  // The cases cover an edited value, a missing or altered digest, text that is no JSON object, and
  // members of the wrong type or range. The patterns depend on the saved layout: a space after the
  // colon and four-space indents, which put the first best time eight spaces in.
  const Case cases[] = {
      {"coins edited", replace("\"Coins\": 50", "\"Coins\": 9999")},
      {"digest removed", [](const std::string& t) {
         auto j = nlohmann::json::parse(t);
         j.erase("hashOfSaveData");
         return j.dump();
       }},
      {"digest emptied", [](const std::string& t) {
         auto j = nlohmann::json::parse(t);
         j["hashOfSaveData"] = "";
         return j.dump();
       }},
      {"digest in capitals", [](const std::string& t) {
         // The digest is compared as exact text, so the same hex digits in capitals are refused.
         auto j = nlohmann::json::parse(t);
         std::string h = j["hashOfSaveData"];
         // The cast keeps a negative char out of toupper(), whose behaviour is undefined for it.
         for (char& c : h) c = char(std::toupper((unsigned char)c));
         j["hashOfSaveData"] = h;
         return j.dump();
       }},
      {"truncated", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
      {"not JSON", [](const std::string&) { return std::string("\x00\xff garbage", 10); }},
      {"an array", [](const std::string&) { return std::string("[1, 2, 3]"); }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"coins as text", replace("\"Coins\": 50", "\"Coins\": \"50\"")},
      {"coins as fraction", replace("\"Coins\": 50", "\"Coins\": 50.5")},
      {"coins too large", replace("\"Coins\": 50", "\"Coins\": 99999999999")},
      {"players not a list", replace("\"players\": []", "\"players\": 3")},
      {"best time as text", replace("\"careerLevelBestTime\": [\n        0", "\"careerLevelBestTime\": [\n        \"0\"")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::Instance = std::make_shared<SaveData>();
    // Gives the coin patterns their 50 to find, and differs from a new game's 0, so the check
    // after the load shows that the reset took place.
    SaveData::Instance->Coins = 50;
    Kivo_SaveLoad::SaveProgress();
    std::string edited = c.edit(Text());
    Write(edited);
    eng::LogCapture log;
    Reload();
    EXPECT_TRUE(log.Contains(kReset, eng::LogLevel::Warning));
    // A reset is not a failed load: the same call goes on to report success with the new game.
    EXPECT_TRUE(log.Contains("Game Load Successful --> " + Path()));
    EXPECT_EQ(SaveData::Instance->Coins, 0);
    // Nothing is destroyed: the rejected bytes are kept beside the new game.
    EXPECT_EQ(eng::ReadFile(Rejected()), edited);
    // The new game is on disk and verifies.
    log.Clear();
    Reload();
    EXPECT_FALSE(log.Contains(kReset));
  }
}

TEST_F(SaveLoadTest, UnreadableFileIsTriedTwiceAndKeptBesideTheNewGame) {
  // Reading a process's memory file from its start fails with an I/O error.
  std::filesystem::create_symlink("/proc/self/mem", Path());
  eng::LogCapture log;
  Kivo_SaveLoad::LoadProgress();
  // One message for two attempts: it announces the second, and when that fails too, the reset
  // follows.
  EXPECT_EQ(log.Count("Progress file cannot be read, trying once more: " + Path()), 1);
  EXPECT_TRUE(log.Contains(kReset, eng::LogLevel::Warning));
  // The link itself was moved, not the file it leads to; is_symlink and read_symlink look at the
  // link without following it.
  EXPECT_TRUE(std::filesystem::is_symlink(Rejected()));
  EXPECT_EQ(std::filesystem::read_symlink(Rejected()), "/proc/self/mem");
  log.Clear();
  Reload();
  EXPECT_FALSE(log.Contains(kReset));
}

TEST_F(SaveLoadTest, FailedWriteKeepsTheLastGoodFileAndTheNextSaveTriesAgain) {
  SaveData::Instance->Coins = 10;
  Kivo_SaveLoad::SaveProgress();
  std::string good = Text();
  // The temporary file leads to a device that is always full.
  std::filesystem::create_symlink("/dev/full", Path() + ".tmp");
  // The save goes to the ".tmp" name first, so it fails while the last good file is still
  // untouched.
  SaveData::Instance->Coins = 20;
  eng::LogCapture log;
  Kivo_SaveLoad::SaveProgress();
  EXPECT_TRUE(log.Contains("Progress not saved; it stays in memory and the next save tries again", eng::LogLevel::Error));
  EXPECT_EQ(Text(), good);
  EXPECT_EQ(SaveData::Instance->Coins, 20);
  // The test does not remove the link to the full device, so this save works only if the ".tmp"
  // entry left in its way is cleared or replaced by the save code.
  Kivo_SaveLoad::SaveProgress();
  // Keeps hold of the record that was just saved, as Reload() installs another one.
  auto saved = SaveData::Instance;
  Reload();
  EXPECT_EQ(SaveData::Instance->Coins, 20);
  EXPECT_EQ(SaveData::Instance->hashOfSaveData, saved->hashOfSaveData);
}

TEST_F(SaveLoadTest, WithoutARecordTheCopyIsEmptyAndSaysSo) {
  SaveData::Instance.reset();
  eng::LogCapture log;
  EXPECT_EQ(Kivo_SaveLoad::SaveObjectCreator(), nullptr);
  EXPECT_EQ(Kivo_SaveLoad::SaveObjectJSON(), "");
  // Two calls, two messages: SaveObjectJSON() reports the missing record in the same words and
  // then returns empty text.
  EXPECT_EQ(log.Count("SaveObjectCreator: there is no progress record to copy"), 2);
}

TEST_F(SaveLoadTest, MissingMembersKeepTheRecordsValues) {
  // A member may be absent only while its saved value equals the new record's. Had the name been
  // changed before this save, the default would give another digest and reset the progress.
  Kivo_SaveLoad::SaveProgress();
  auto j = nlohmann::json::parse(Text());
  j.erase("playerName");  // the new record's "(No Name)" stays, so the digest still matches
  Write(j.dump(4));
  eng::LogCapture log;
  Reload();
  EXPECT_FALSE(log.Contains(kReset));
  EXPECT_EQ(SaveData::Instance->playerName, "(No Name)");
}

TEST_F(SaveLoadTest, DeleteThenLoadWritesTheRecordInMemory) {
  SaveData::Instance->Coins = 40;
  Kivo_SaveLoad::SaveProgress();
  Kivo_SaveLoad::DeleteProgress();
  EXPECT_FALSE(eng::FileExists(Path()));
  // Deleting concerns the file alone; the record keeps its 40 coins.
  EXPECT_EQ(SaveData::Instance->Coins, 40);
  // With no file to read, the load writes the record in memory, as on a first run. Reload() then
  // shows that the 40 really reached the disk.
  Kivo_SaveLoad::LoadProgress();
  Reload();
  EXPECT_EQ(SaveData::Instance->Coins, 40);
}

TEST_F(SaveLoadTest, CopyForTheDigestSharesListsAndHasNoDigest) {
  Kivo_SaveLoad::SaveProgress();
  auto copy = Kivo_SaveLoad::SaveObjectCreator();
  EXPECT_TRUE(copy->hashOfSaveData.empty());
  EXPECT_FALSE(SaveData::Instance->hashOfSaveData.empty());
  // Compares the pointers, not the contents: a change to a list through the copy would also change
  // the live record.
  EXPECT_EQ(copy->careerLevelBestTime, SaveData::Instance->careerLevelBestTime);
  // Pins the digest function itself; with another one, files saved earlier would no longer pass
  // the check.
  EXPECT_EQ(Kivo_SaveLoad::HashGenerator(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST_F(SaveLoadTest, SaveReplacesTheFileWholeAndLeavesNoTemporary) {
  Kivo_SaveLoad::SaveProgress();
  SaveData::Instance->Coins = 5;
  Kivo_SaveLoad::SaveProgress();
  int files = 0;
  // Counts the entries other than prefs.json, which is not part of the progress; a leftover
  // temporary file would make it 2.
  for (auto& e : std::filesystem::directory_iterator(fx.data.path())) files += e.path().filename() != "prefs.json";
  EXPECT_EQ(files, 1);
  // The comma ends the number, so a 50 would not match.
  EXPECT_NE(Text().find("\"Coins\": 5,"), std::string::npos);
}

TEST_F(SaveLoadTest, SaveDataInitInstallsAFreshRecordAndLoads) {
  SaveData::Instance->Coins = 10;
  Kivo_SaveLoad::SaveProgress();
  // Keeps the old record alive, so that the new one cannot be given the same address and pass for
  // it.
  auto before = SaveData::Instance;
  // No frame is run before the checks, so the component has to install the record and load while
  // it is being added.
  eng::GameObject::Create("Init")->AddComponent<SaveDataInit>();
  EXPECT_NE(SaveData::Instance, before);
  EXPECT_EQ(SaveData::Instance->Coins, 10);
}

// The whole chain from the command line: boot scene, new file, reload, tamper.
TEST(SaveLoadProgram, HeadlessRunWritesAndChecksTheProgressFile) {
  test::TempDir dir;
  // The shell empties log.txt at each start, so the log checks below see the latest run only.
  std::string run = std::string(STUNTWAY_BINARY) + " --headless --frames 5 --data-dir " + dir.path() + " 2>" +
                    dir.file("log.txt");
  ASSERT_EQ(std::system(run.c_str()), 0);
  std::string file = dir.file("SavedGame.json");
  ASSERT_TRUE(eng::FileExists(file));
  // The first run had no file and created one; this one must accept it without a reset.
  ASSERT_EQ(std::system(run.c_str()), 0);
  EXPECT_EQ(eng::ReadFile(dir.file("log.txt"))->find(kReset), std::string::npos);

  std::string text = *eng::ReadFile(file);
  // 10 is the length of "Coins": 0 with its quotes. The digest is left as it was and so no longer
  // fits.
  text.replace(text.find("\"Coins\": 0"), 10, "\"Coins\": 999");
  ASSERT_TRUE(eng::WriteFileAtomic(file, text));
  // A rejected file is not an error to the program: it still exits with 0.
  ASSERT_EQ(std::system(run.c_str()), 0);
  EXPECT_NE(eng::ReadFile(dir.file("log.txt"))->find(std::string("[warning] ") + kReset), std::string::npos);
  EXPECT_NE(eng::ReadFile(file)->find("\"Coins\": 0,"), std::string::npos);
}

}  // namespace
