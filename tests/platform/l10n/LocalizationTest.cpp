// Phrase lookups in the current language, their fallbacks, and texts that follow the language.
#include "platform/l10n/Localization.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Files.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/l10n/LocalizedText.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestEngine.hpp"
#include "support/TestPaths.hpp"

namespace {

const char* const kLanguages[] = {"English", "Arabic",  "Hindi",   "Indonesian", "Vietnamese", "Portuguese",
                                  "Turkish", "Spanish", "Russian", "German",     "Japanese",   "Chinese"};

// Starts and ends in English with fresh tables, whatever a test changed.
struct L10nFixture : test::EngineFixture {
  L10nFixture() { Reset(); }
  ~L10nFixture() { Reset(); }
  static void Reset() {
    // The assets path comes first, so that whatever the reload and the switch to English read
    // comes from the source tables, not from a temporary directory a test had set.
    eng::Paths::SetAssets(STUNTWAY_SOURCE_ASSETS);
    eng::Localization::Reload();
    eng::Localization::SetLanguage("English");
  }
};

TEST(Localization, LooksUpTheCurrentLanguageWithTokens) {
  L10nFixture f;
  EXPECT_EQ(eng::Localization::GetText("coins_reward_info_text", "fallback {0}", {"250"}),
            "Congrats! You have got 250 Coins.");
  ASSERT_TRUE(eng::Localization::SetLanguage("German"));
  EXPECT_EQ(eng::Localization::language(), "German");
  std::string german = eng::Localization::GetText("daily_reward/reward_info", "You got {0} {1}!", {"50", "Coins"});
  EXPECT_NE(german.find("50"), std::string::npos);
  // A phrase missing from the German table would give exactly this filled fallback, so the
  // inequality shows that the table was used without pinning its wording.
  EXPECT_NE(german, "You got 50 Coins!");
}

TEST(Localization, MissingKeyFallsBackAndLogsOnce) {
  L10nFixture f;
  eng::LogCapture log;
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(eng::Localization::GetText("no/such_key", "Level {0} of {1}", {"3", "9"}), "Level 3 of 9");
  EXPECT_EQ(log.Count("Phrase 'no/such_key' is missing from the English table; its fallback is shown"), 1);
}

TEST(Localization, FormatReplacesOnceAndKeepsUnknownTokens) {
  // One pass over the pattern: the {1} that came in as the value of {0} is not looked at again,
  // otherwise the result would be x/x.
  EXPECT_EQ(eng::Localization::Format("{0}/{1}", {"{1}", "x"}), "{1}/x");
  // With one value given, {2} has nothing to take its place, {x} is no number and the last brace
  // is not closed; all three stay as written.
  EXPECT_EQ(eng::Localization::Format("{0} {2} {x} {", {"a"}), "a {2} {x} {");
  EXPECT_EQ(eng::Localization::Format("{1}{0}を獲得", {"5", "コイン"}), "コイン5を獲得");
}

TEST(Localization, EveryTableLoadsWithEveryEnglishKey) {
  L10nFixture f;
  auto english = nlohmann::json::parse(*eng::ReadFile(std::string(STUNTWAY_SOURCE_ASSETS) + "/l10n/English.json"));
  eng::LogCapture log;
  for (const char* language : kLanguages) {
    ASSERT_TRUE(eng::Localization::SetLanguage(language));
    for (auto& [key, text] : english["phrases"].items()) {
      EXPECT_TRUE(eng::Localization::HasKey(key)) << language << ": " << key;
      EXPECT_FALSE(eng::Localization::GetText(key, "").empty()) << language << ": " << key;
    }
  }
  // The message is evaluated only on failure, so front() is not called on an empty log.
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
}

struct BadTableCase {
  const char* name;
  const char* content;  // null: no file at all
  const char* logged;
};

// The cases go wrong at successive stages: no file, text that does not parse, JSON whose phrases
// are an array, and a well-formed table with a number among its phrases.
const BadTableCase kBadTables[] = {
    {"Missing", nullptr, "Phrase table l10n/Klingon.json cannot be read; texts in Klingon use their fallbacks"},
    {"NotJson", "{\"phrases\": {", "Phrase table l10n/Klingon.json is malformed (expected {\"language\": ..., "
                                   "\"phrases\": {...}}); texts in Klingon use their fallbacks"},
    {"PhrasesNotAnObject", "{\"language\": \"Klingon\", \"phrases\": []}",
     "Phrase table l10n/Klingon.json is malformed (expected {\"language\": ..., \"phrases\": {...}}); texts in "
     "Klingon use their fallbacks"},
    {"PhraseNotAText", "{\"language\": \"Klingon\", \"phrases\": {\"settings/save_msg\": 3}}",
     "Phrase table l10n/Klingon.json: 1 phrases are not texts and use their fallbacks"},
};

class LocalizationBadTable : public ::testing::TestWithParam<BadTableCase> {};

TEST_P(LocalizationBadTable, LogsOnceAndFallsBack) {
  L10nFixture f;
  test::TempDir assets;
  std::filesystem::create_directories(assets.file("l10n"));
  if (GetParam().content) std::ofstream(assets.file("l10n/Klingon.json")) << GetParam().content;
  // Set after the fixture, whose reset would undo it, and before the language is chosen. On
  // leaving, the directory goes first and the fixture then restores the source path.
  eng::Paths::SetAssets(assets.path());
  eng::LogCapture log;
  // A well-formed name is accepted even when its table is unusable; the trouble shows in the log
  // and in the texts.
  EXPECT_TRUE(eng::Localization::SetLanguage("Klingon"));
  EXPECT_EQ(eng::Localization::GetText("settings/save_msg", "Settings Saved Successfully!"),
            "Settings Saved Successfully!");
  EXPECT_EQ(eng::Localization::GetText("settings/save_msg", "Settings Saved Successfully!"),
            "Settings Saved Successfully!");
  EXPECT_EQ(log.Count(GetParam().logged), 1);
}

// The case names become part of the test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Localization, LocalizationBadTable, ::testing::ValuesIn(kBadTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Localization, RefusesNamesThatAreNoPlainWord) {
  L10nFixture f;
  eng::LogCapture log;
  // The name becomes part of a path such as l10n/Klingon.json, so one with separators is refused.
  // A refusal returns false, logs and leaves the current language standing.
  EXPECT_FALSE(eng::Localization::SetLanguage("../../etc/passwd"));
  EXPECT_FALSE(eng::Localization::SetLanguage(""));
  EXPECT_EQ(eng::Localization::language(), "English");
  EXPECT_EQ(log.entries().size(), 2u);
}

TEST(LocalizedText, FollowsTheLanguageAndKeepsItsAuthoredFallback) {
  L10nFixture f;
  auto make = [](const std::string& name, const std::string& key, const std::string& authored) {
    eng::GameObject* g = eng::GameObject::Create(name);
    // Inactive until text and key are in place, so that the lookup on activation finds both the
    // key and the authored words to fall back on.
    g->SetActive(false);
    g->AddComponent<eng::Text>()->text = authored;
    auto* l = g->AddComponent<eng::LocalizedText>();
    l->key = key;
    g->SetActive(true);
    return l;
  };
  eng::LocalizedText* saved = make("Saved", "settings/save_msg", "");
  eng::LocalizedText* own = make("Own", "not/in_tables", "Authored words");
  eng::Text* savedText = saved->GetComponent<eng::Text>();
  EXPECT_EQ(savedText->text, "Settings Saved Successfully!");
  EXPECT_EQ(own->GetComponent<eng::Text>()->text, "Authored words");

  saved->gameObject().SetActive(false);
  eng::Localization::SetLanguage("Spanish");
  EXPECT_EQ(savedText->text, "Settings Saved Successfully!");  // inactive: refreshed when shown again
  saved->gameObject().SetActive(true);
  std::string spanish = savedText->text;
  EXPECT_NE(spanish, "Settings Saved Successfully!");
  eng::Localization::SetLanguage("Japanese");
  // No frame runs in between: an active text changes within SetLanguage itself.
  EXPECT_NE(savedText->text, spanish);
  EXPECT_EQ(own->GetComponent<eng::Text>()->text, "Authored words");

  eng::LocalizedText* best = make("Best", "level_best_time", "");
  best->SetTokens({"01:23"});
  // The tokens were given while Japanese was current and must have been kept, since this switch
  // fills them into the English phrase.
  eng::Localization::SetLanguage("English");
  EXPECT_EQ(best->GetComponent<eng::Text>()->text, "BEST: 01:23");
}

}  // namespace
