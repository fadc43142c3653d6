/*
 * Turns a JSON list shipped in the assets into one card per usable game and opens a game's link
 * when its card is pressed. Awake reads and filters the list through ReadList, then builds the
 * cards from a template, and each card calls OpenGame with its index into the filtered games.
 */
#include "menus/MoreGamesPanel.hpp"

#include <nlohmann/json.hpp>

#include "platform/engine/Application.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {

// A value of the wrong type reads the same as a missing key, so a number given as a name leaves
// the entry out instead of throwing.
std::string Text(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::vector<PromotedGame> MoreGamesPanel::ReadList(const std::string& text, const std::string& file) {
  std::vector<PromotedGame> games;
  // Exceptions are turned off here: malformed text yields a discarded value, which is not an
  // object and so ends in the error branch below.
  nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_object() || !list.contains("games") || !list["games"].is_array()) {
    eng::Log::Error("More games: " + file + " is not a list of games; none shown");
    return games;
  }
  const nlohmann::json& entries = list["games"];
  for (size_t i = 0; i < entries.size(); ++i) {
    // Entries are counted from 1 in the log. The text is built up front because each of the three
    // refusals below ends it with its own reason.
    std::string skipped = "More games: entry " + std::to_string(i + 1) + " of " + file + " left out: ";
    if (!entries[i].is_object()) {
      eng::Log::Warning(skipped + "not an object");
      continue;
    }
    PromotedGame g{Text(entries[i], "name"), Text(entries[i], "picture"), Text(entries[i], "link")};
    if (g.name.empty()) eng::Log::Warning(skipped + "no name");
    else if (!eng::Application::CanOpenURL(g.link)) eng::Log::Warning(skipped + "its link is not an http, https or store link");
    else games.push_back(std::move(g));
  }
  return games;
}

void MoreGamesPanel::Awake() {
  std::optional<std::string> text = eng::ReadFile(eng::Paths::Join(eng::Paths::Assets(), listFile));
  if (text) games_ = ReadList(*text, listFile);
  else eng::Log::Error("More games: " + listFile + " cannot be read; none shown");
  if (emptyNote) emptyNote->SetActive(games_.empty());
  // The list has been read by now, so games() and OpenGame work even in a layout without a place
  // for cards.
  if (!content) return;
  for (size_t i = 0; i < games_.size(); ++i) {
    eng::GameObject* card = eng::Layout::Instantiate(cardTemplate, {}, {}, content.get());
    if (!card) return;
    card->name = games_[i].name;  // so that each card has its own path
    if (eng::Transform* name = card->transform().Find("Name"))
      if (auto* label = name->gameObject().GetComponent<eng::Text>()) label->text = games_[i].name;
    if (eng::Transform* picture = card->transform().Find("Picture"))
      if (auto* image = picture->gameObject().GetComponent<eng::Image>()) image->sprite = games_[i].picture;
    if (auto* button = card->GetComponent<eng::Button>()) {
      // The listener checks a reference to the panel before using it, and holds the index by
      // value. That index counts kept games: if the second of three entries was left out, the
      // third entry's card opens game 1.
      eng::Ref<MoreGamesPanel> self(this);
      button->onClick.AddListener([self, i] {
        if (self) self->OpenGame(int(i));
      });
    }
  }
}

void MoreGamesPanel::OpenGame(int index) {
  // The check is needed because this is also a registered op, which can be called with an index
  // that no card supplied.
  if (index < 0 || size_t(index) >= games_.size()) {
    eng::Log::Warning("More games: no game " + std::to_string(index) + " to open");
    return;
  }
  eng::Application::OpenURL(games_[size_t(index)].link);
}

ENG_COMPONENT(MoreGamesPanel) {
  t.field("listFile", &MoreGamesPanel::listFile);
  t.field("cardTemplate", &MoreGamesPanel::cardTemplate);
  t.field("content", &MoreGamesPanel::content);
  t.field("emptyNote", &MoreGamesPanel::emptyNote);
  t.op("OpenGame", &MoreGamesPanel::OpenGame);
}
