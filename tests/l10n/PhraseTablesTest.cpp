// Checks the phrase tables in assets/l10n against each other: the English
// table is the reference every translation must match key for key and token
// for token, because the game substitutes {N} tokens by position and the
// layouts rely on the line count.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestPaths.hpp"

namespace {

using nlohmann::json;

// The member names of `Language`, in enumeration order.
const std::vector<std::string> kLanguages = {
    "English", "Arabic",  "Hindi",   "Indonesian", "Vietnamese", "Portuguese",
    "Turkish", "Spanish", "Russian", "German",     "Japanese",   "Chinese"};

// Phrase keys the game looks up, with the fallback text that code passes
// along; the English table must say the same, or the game would read
// differently with and without the table.
const std::map<std::string, std::string> kFallbacks = {
    {"not_enough_coins_info_text", "You don't have enough coins yet!"},
    {"level_best_time", "BEST: {0}"},
    {"environment_selection/unlock_info", "Unlocks after Level {0}"},
    {"settings/save_msg", "Settings Saved Successfully!"},
    {"coins_reward_info_text", "Congrats! You have got {0} Coins."},
    {"daily_reward/claim_msg", "You can claim your reward!"},
    {"daily_reward/reward_info", "You got {0} {1}!"},
    {"daily_reward/reward_unit", "Coins"},
    {"daily_reward/next_reward_reminder", "Come back in {0} for your next reward"},
    {"offers/no_video_info_text", "No video is ready yet. Please try again soon."},
    {"player_selection/title", "SELECT CAR"},
    {"player_selection/speed", "SPEED"},
    {"player_selection/handling", "HANDLING"},
    {"player_selection/acceleration", "ACCELERATION"},
    {"player_selection/career", "CAREER"},
    {"player_selection/race", "RACE"},
    {"player_selection/time_trial", "TIME TRIAL"},
    {"player_selection/free_drive", "FREE DRIVE"},
    {"player_selection/buy", "BUY"},
    {"player_selection/watch_video", "WATCH VIDEO"},
    {"player_selection/level_required_info", "Complete career level {0} to unlock"},
    {"menus/unlock_all", "UNLOCK ALL"},
    {"menus/loading", "LOADING..."},
    {"level_selection/title", "SELECT LEVEL"},
    {"level_selection/environment", "ENVIRONMENT"},
    {"level_selection/levels", "LEVELS"},
    {"environment/sunny", "SUNNY"},
    {"environment/desert", "DESERT"},
    {"environment/night", "NIGHT"},
    {"environment/city", "CITY"},
    {"environment/mountains", "MOUNTAINS"},
    {"special_offer/title", "SPECIAL OFFER"},
    {"special_offer/unlocked_msg", "Congratulations! You have unlocked Cyber Truck!"},
    {"special_offer/not_enough_coins_msg", "You dont have enough coins!"},
    {"offers/revive_title", "CONTINUE?"},
    {"offers/revive_info", "Watch a video to go on from your last checkpoint."},
    {"offers/double_title", "DOUBLE YOUR COINS!"},
    {"offers/double_info", "Watch a video to get the coins of this level twice."},
    {"offers/watch_video", "WATCH VIDEO"},
    {"offers/no_thanks", "NO THANKS"},
    {"offers/free_coins", "FREE COINS"},
    {"offers/unlock_with_video", "UNLOCK WITH A VIDEO"},
    {"offers/no_banners_title", "NO BANNERS"},
    {"offers/no_banners_info", "Watch a video and play without banners until you close the game."},
    {"race/title", "YOUR RIVAL"},
    {"race/versus", "VS"},
    {"race/position", "POSITION"},
    // The daily-reward window's own labels: their layout texts are the fallbacks.
    {"daily_reward/title", "Daily Rewards"},
    {"daily_reward/claim", "CLAIM"},
    {"daily_reward/claim_double", "CLAIM x2"},
    {"daily_reward/close", "CLOSE"},
    {"profile/name_too_short", "Please enter atleast 3 characters in the Name Field!"},
    {"profile/saved", "Profile Saved Successfully!"},
};
// The game-over reasons: their fallbacks are authored per level, so only the keys are fixed.
const std::set<std::string> kKeysWithAuthoredFallback = {
    "level_failed/time_out_reason_text", "level_failed/fell_down_reason_text", "level_failed/destroyed_reason_text"};

std::string TablePath(const std::string& language) {
  return std::string(STUNTWAY_SOURCE_ASSETS) + "/l10n/" + language + ".json";
}

json LoadTable(const std::string& language) {
  std::ifstream in(TablePath(language), std::ios::binary);
  if (!in) return json();
  std::stringstream buf;
  buf << in.rdbuf();
  return json::parse(buf.str(), nullptr, /*allow_exceptions=*/false);
}

// The {N} tokens of a text, sorted; "" marks a brace that is not part of a
// well-formed token ("{O}", "{ 0}", a lone "}"), which would never be
// replaced and would show up on screen.
std::multiset<std::string> Tokens(const std::string& text) {
  std::multiset<std::string> tokens;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '}') {
      tokens.insert("");
      continue;
    }
    if (text[i] != '{') continue;
    std::size_t j = i + 1;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j == i + 1 || j >= text.size() || text[j] != '}') {
      tokens.insert("");
      continue;
    }
    tokens.insert(text.substr(i, j - i + 1));
    i = j;
  }
  return tokens;
}

std::size_t LineBreaks(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// What the layouts look up: every LocalizedText's key with its fallback (in components and in
// template overrides; one without a fallback falls back to its element's own text), and the
// level objectives' instructions written as phrase keys, whose authored text is the key itself.
struct LayoutPhrases {
  std::map<std::string, std::string> fallbacks;
  std::set<std::string> keys;
  std::set<std::string> instructionKeys;
};

void AddLocalized(const json& c, LayoutPhrases& out) {
  if (!c.contains("key") || !c["key"].is_string()) return;
  std::string key = c["key"].get<std::string>();
  out.keys.insert(key);
  if (c.contains("fallback") && c["fallback"].is_string()) out.fallbacks[key] = c["fallback"].get<std::string>();
}

void CollectPhrases(const json& node, LayoutPhrases& out) {
  if (node.is_object()) {
    bool localized = node.value("type", "") == "LocalizedText";
    for (const auto& [name, value] : node.items()) {
      if (name == "Instruction" && value.is_string() && value.get<std::string>().find(' ') == std::string::npos &&
          value.get<std::string>().find('/') != std::string::npos)
        out.instructionKeys.insert(value.get<std::string>());
    }
    if (localized) AddLocalized(node, out);
    for (const auto& [name, value] : node.items()) {
      if (name.size() > 14 && name.compare(name.size() - 14, 14, ":LocalizedText") == 0 && value.is_object())
        AddLocalized(value, out);
      CollectPhrases(value, out);
    }
  } else if (node.is_array()) {
    for (const json& v : node) CollectPhrases(v, out);
  }
}

LayoutPhrases LayoutLookups() {
  LayoutPhrases out;
  for (const char* dir : {"/scenes", "/templates"})
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(STUNTWAY_SOURCE_ASSETS) + dir))
      if (e.is_regular_file() && e.path().extension() == ".json") {
        std::ifstream in(e.path(), std::ios::binary);
        json doc = json::parse(in, nullptr, /*allow_exceptions=*/false);
        CollectPhrases(doc, out);
      }
  return out;
}

std::map<std::string, std::string> Phrases(const json& table) {
  std::map<std::string, std::string> out;
  if (!table.is_object() || !table.contains("phrases") || !table["phrases"].is_object()) return out;
  for (const auto& [key, value] : table["phrases"].items()) {
    out[key] = value.is_string() ? value.get<std::string>() : std::string();
  }
  return out;
}

TEST(PhraseTables, TokenScannerFlagsMalformedBraces) {
  EXPECT_EQ(Tokens("You got {0} {1}!"), (std::multiset<std::string>{"{0}", "{1}"}));
  EXPECT_EQ(Tokens("{1}{0}"), (std::multiset<std::string>{"{0}", "{1}"}));
  EXPECT_EQ(Tokens("{O} {0"), (std::multiset<std::string>{"", "", ""}));
  EXPECT_EQ(Tokens("0}"), (std::multiset<std::string>{""}));
}

TEST(PhraseTables, EveryTableParsesAndNamesItsLanguage) {
  for (const std::string& language : kLanguages) {
    SCOPED_TRACE(TablePath(language));
    const json table = LoadTable(language);
    ASSERT_TRUE(table.is_object()) << "missing or not a JSON object";
    ASSERT_TRUE(table.contains("language") && table["language"].is_string());
    EXPECT_EQ(table["language"].get<std::string>(), language);
    ASSERT_TRUE(table.contains("phrases") && table["phrases"].is_object());
    for (const auto& [key, value] : table["phrases"].items()) {
      EXPECT_TRUE(value.is_string()) << key;
    }
  }
}

TEST(PhraseTables, EnglishTableHoldsTheFallbackTexts) {
  const auto english = Phrases(LoadTable("English"));
  for (const auto& [key, fallback] : kFallbacks) {
    ASSERT_TRUE(english.count(key)) << key;
    EXPECT_EQ(english.at(key), fallback) << key;
  }
  for (const std::string& key : kKeysWithAuthoredFallback) EXPECT_TRUE(english.count(key)) << key;
  const LayoutPhrases layouts = LayoutLookups();
  for (const std::string& key : layouts.keys) ASSERT_TRUE(english.count(key)) << "layout key " << key;
  for (const auto& [key, fallback] : layouts.fallbacks) EXPECT_EQ(english.at(key), fallback) << "layout key " << key;
  for (const std::string& key : layouts.instructionKeys) EXPECT_TRUE(english.count(key)) << "instruction " << key;
  for (const auto& [key, text] : english)
    EXPECT_TRUE(kFallbacks.count(key) || layouts.keys.count(key) || layouts.instructionKeys.count(key) ||
                kKeysWithAuthoredFallback.count(key))
        << "a key the game never looks up: " << key;
}

TEST(PhraseTables, TranslationsMatchEnglishKeysTokensAndLines) {
  const auto english = Phrases(LoadTable("English"));
  ASSERT_FALSE(english.empty());
  for (const std::string& language : kLanguages) {
    SCOPED_TRACE(language);
    const auto phrases = Phrases(LoadTable(language));
    for (const auto& [key, text] : english) {
      if (!phrases.count(key)) {
        ADD_FAILURE() << "missing key " << key;
        continue;
      }
      const std::string& translated = phrases.at(key);
      EXPECT_FALSE(translated.empty()) << key;
      EXPECT_EQ(Tokens(translated), Tokens(text)) << key << ": " << translated;
      EXPECT_EQ(LineBreaks(translated), LineBreaks(text)) << key << ": " << translated;
    }
    for (const auto& [key, text] : phrases) {
      EXPECT_TRUE(english.count(key)) << "key not in English table: " << key;
    }
  }
}

}  // namespace
