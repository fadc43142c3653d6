#pragma once
// The "more games" panel of the main menu: one card per game of a list shipped with the game
// (name, picture, store link). A card opens its link through the engine's link opening, which
// takes only http, https and store links; nothing is fetched. Entries that cannot be shown
// (no name, a link of another kind) are left out with a warning, and a list that cannot be
// read shows the panel's empty note with an error line.
//
// The list, in assets/: {"games": [{"name": "...", "picture": "pictures/...png", "link": "https://..."}]}
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

struct PromotedGame {
  std::string name;
  std::string picture;  // under assets/; may be empty
  std::string link;
};

class MoreGamesPanel : public eng::Component {
 public:
  std::string listFile = "promo/games.json";
  std::string cardTemplate = "templates/menus/MoreGamesCard.json";  // a button with "Picture" and "Name"
  eng::Ref<eng::Transform> content;     // the cards go here
  eng::Ref<eng::GameObject> emptyNote;  // optional: shown while there is no game to show

  // The games of a list's text; `file` names it in the log lines.
  static std::vector<PromotedGame> ReadList(const std::string& text, const std::string& file);
  const std::vector<PromotedGame>& games() const { return games_; }
  // Opens the store page of game `index` of the list shown.
  void OpenGame(int index);

  // The cards are made when the panel first opens, so its first frame shows them.
  void Awake() override;

 private:
  std::vector<PromotedGame> games_;
};
