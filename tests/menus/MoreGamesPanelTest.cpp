// The more-games panel: which entries of a list are shown, and a card opening its store link
// through the engine's link opening.
#include "menus/MoreGamesPanel.hpp"

#include "menus/SceneTestSupport.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/ui/UiDriver.hpp"

namespace {

// The table's texts go straight to ReadList, without an engine, and the names it keeps and the
// warning it logs are compared with the row. The last test opens the main menu with the shipped
// list and follows one card from the click to the opened link.
struct ListCase {
  const char* name;
  const char* text;
  // Names in list order; empty when no entry may be kept.
  std::vector<std::string> shown;
  // Text the log must contain. Null skips the check and does not claim that the log is empty.
  const char* logged;
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// The J delimiter is needed because `alert(1)"` contains the two characters that would end a plain
// raw string. Entries are numbered from 1 in the messages, and a row checks one message even where
// two entries are left out.
const ListCase kLists[] = {
    {"GoodEntries",
     R"J({"games": [{"name": "A", "picture": "pictures/promo/sky_cargo.png", "link": "https://example.com/a"},
                   {"name": "B", "link": "market://details?id=b"}]})J",
     {"A", "B"}, nullptr},
    {"OtherSchemesLeftOut",
     R"J({"games": [{"name": "Js", "link": "javascript:alert(1)"}, {"name": "File", "link": "file:///etc/passwd"},
                   {"name": "Ok", "link": "http://example.com"}]})J",
     {"Ok"}, "More games: entry 1 of list.json left out: its link is not an http, https or store link"},
    {"ALinkWithASpaceLeftOut", R"J({"games": [{"name": "Sp", "link": "https://a.example/ x"}]})J", {},
     "More games: entry 1 of list.json left out: its link is not an http, https or store link"},
    {"NoNameLeftOut", R"J({"games": [{"link": "https://a.example"}, 7]})J", {},
     "More games: entry 1 of list.json left out: no name"},
    {"NotAList", R"J({"games": {"name": "A"}})J", {}, "More games: list.json is not a list of games; none shown"},
    {"NotJson", "{\"games\": [", {}, "More games: list.json is not a list of games; none shown"},
};

class MoreGamesList : public ::testing::TestWithParam<ListCase> {};

TEST_P(MoreGamesList, ShowsOnlyEntriesWithANameAndAnOpenableLink) {
  eng::LogCapture log;
  std::vector<std::string> names;
  // The second argument is the name that the messages give the list.
  for (const PromotedGame& g : MoreGamesPanel::ReadList(GetParam().text, "list.json")) names.push_back(g.name);
  EXPECT_EQ(names, GetParam().shown);
  if (GetParam().logged) {
    EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().logged;
  }
}

INSTANTIATE_TEST_SUITE_P(MoreGames, MoreGamesList, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.name); });

class MoreGames : public menutest::MenuTest {};

TEST_F(MoreGames, TheShippedListMakesACardPerGameThatOpensItsStorePage) {
  // Both settings come before Open, so that the menu neither jumps into a level nor puts the
  // profile window over its buttons.
  Kivo_GameController::FirstGamePlay = false;
  eng::Prefs::SetInt("FIRST_TIME", 1);
  Open("MainMenu");
  Seconds(1);
  ASSERT_TRUE(eng::UiDriver::Click("MenuCanvas/MoreGamesBtn"));
  MoreGamesPanel* panel = First<MoreGamesPanel>();
  ASSERT_TRUE(panel);
  // This count and the child count below follow the shipped list and change with it.
  ASSERT_EQ(panel->games().size(), 4u);
  EXPECT_FALSE(Shown("Empty"));
  EXPECT_EQ(panel->content->childCount(), 4);
  size_t opened = eng::Application::openedUrls().size();
  // Cards are named after their games. Using the second one means that a card opening the first
  // link regardless would fail.
  ASSERT_TRUE(eng::UiDriver::Click("MoreGamesWindow/Panel/Cards/" + panel->games()[1].name));
  ASSERT_EQ(eng::Application::openedUrls().size(), opened + 1);
  EXPECT_EQ(eng::Application::openedUrls().back(), panel->games()[1].link);
}

}  // namespace
