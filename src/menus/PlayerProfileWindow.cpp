/*
 * Shows and edits the player's name and picture in the save record, and shows the chosen language.
 * Start fills the controls from the record and hooks up the picture toggles; after that a chosen
 * picture is saved at once, while the name is written by Save or CloseWindow. Pictures and flags
 * come from the main menu, which is told to refresh its profile after the name is handled.
 */
#include "menus/PlayerProfileWindow.hpp"

#include "menus/Helper.hpp"
#include "menus/Kivo_MainMenu.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/text/UnicodeText.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

namespace {

constexpr size_t kShortestName = 3;

void ShowPicture(eng::Image* image, const std::string& picture) {
  if (image) image->sprite = picture;
}

}  // namespace

// Null when no main menu is linked; callers check for it before indexing. Otherwise it points at
// the menu's own list, not a copy.
const std::vector<std::string>* PlayerProfileWindow::Pictures() const {
  return _mainMenu ? &_mainMenu->avaterImages : nullptr;
}

void PlayerProfileWindow::Start() {
  const std::vector<std::string>* pictures = Pictures();
  if (!pictures) eng::Log::Error("PlayerProfileWindow: no main menu, so no profile pictures");
  for (size_t i = 0; i < avatarSelectBtns.size(); ++i) {
    eng::Toggle* toggle = avatarSelectBtns[i].get();
    if (!toggle || !pictures) continue;
    int picture = int(i) + 1;
    // Picture 0 has no toggle. With 5 pictures the valid indices are 0 to 4, so toggle 3 takes
    // picture 4, while toggle 4 would need picture 5 and is left without a listener.
    if (size_t(picture) >= pictures->size()) {
      eng::Log::Error("PlayerProfileWindow: avatar toggle " + std::to_string(i) + " has no picture " +
                      std::to_string(picture) + " in avaterImages");
      continue;
    }
    eng::Ref<PlayerProfileWindow> self(this);
    toggle->onValueChanged.AddListener([self, picture](const eng::Arg& value) {
      // Acting on the switch to on alone means that a toggle going off, as when another is chosen,
      // saves nothing.
      if (auto* on = std::get_if<bool>(&value.value); on && *on && self) self->AvatarChosen(picture);
    });
    if (eng::GameObject* holder = Helper::FindChild(&toggle->gameObject(), "Image"))
      ShowPicture(holder->GetComponent<eng::Image>(), (*pictures)[size_t(picture)]);
  }
  SaveData* save = SaveData::Instance.get();
  if (save && pictures) {
    // The number of pictures is handed over as the limit for the saved index; a negative result
    // leaves the preview and the toggles as the layout has them.
    int shown = avatarIndex_.Read(save->playerAvatarIndex, int(pictures->size()));
    if (shown >= 0) ShowPicture(previewAvatarFrame.get(), (*pictures)[size_t(shown)]);
    // The toggle of the picture in use starts on (without saving anything).
    if (shown >= 1 && size_t(shown) <= avatarSelectBtns.size() && avatarSelectBtns[size_t(shown) - 1])
      avatarSelectBtns[size_t(shown) - 1]->SetIsOnWithoutNotify(true);
  }
  if (save && playerNameIF) playerNameIF->SetText(save->playerName);
  UpdateLanguage();
}

// Indexes the list without a range check, relying on Start, which hooks up a toggle only after
// comparing its picture with the list's size.
void PlayerProfileWindow::AvatarChosen(int picture) {
  const std::vector<std::string>* pictures = Pictures();
  if (!pictures || !SaveData::Instance) return;
  ShowPicture(previewAvatarFrame.get(), (*pictures)[size_t(picture)]);
  SaveData::Instance->playerAvatarIndex = picture;
  Kivo_SaveLoad::SaveProgress();
}

void PlayerProfileWindow::UpdateLanguage() {
  if (!SaveData::Instance) return;
  Language language = languageIndex_.Read(SaveData::Instance->language);
  if (selectedLanguageCountryFlag && _mainMenu) {
    selectedLanguageCountryFlag->sprite = _mainMenu->GetCountryFlag(language);
    // An image without a flag is switched off instead of being drawn with an empty sprite, and
    // comes back when a later language has one.
    selectedLanguageCountryFlag->SetEnabled(!selectedLanguageCountryFlag->sprite.empty());
  }
  if (languageName) languageName->text = eng::EnumName(language);
}

void PlayerProfileWindow::Save() {
  std::string typed = playerNameIF ? playerNameIF->text : std::string();
  // Code points are counted, not bytes, so a name of three accented letters is long enough.
  // Trimming affects the count alone: " Al " counts 2 and is refused, while " Ann " counts 3 and
  // is stored with its spaces.
  if (eng::CodePointCount(eng::TrimWhiteSpace(typed)) < kShortestName) {
    Helper::ShowMessage(messageText.get(),
                        eng::Localization::GetText("profile/name_too_short",
                                                   "Please enter atleast 3 characters in the Name Field!"),
                        Helper::MessageRed, 1.5f);
  } else if (SaveData::Instance) {
    SaveData::Instance->playerName = typed;
    Kivo_SaveLoad::SaveProgress();
    Helper::ShowMessage(messageText.get(), eng::Localization::GetText("profile/saved", "Profile Saved Successfully!"),
                        Helper::MessageYellow, 1);
    // The window stays open for the second during which the success message shows.
    Invoke("CloseWindow", 1);
  }
  if (_mainMenu) _mainMenu->UpdateProfile();
}

void PlayerProfileWindow::CloseWindow() {
  if (SaveData::Instance) {
    SaveData::Instance->playerName = playerNameIF ? playerNameIF->text : std::string();
    Kivo_SaveLoad::SaveProgress();
  }
  if (_mainMenu) _mainMenu->UpdateProfile();
  gameObject().SetActive(false);
}

ENG_COMPONENT(PlayerProfileWindow) {
  t.field("_mainMenu", &PlayerProfileWindow::_mainMenu);
  t.field("avatarSelectBtns", &PlayerProfileWindow::avatarSelectBtns);
  t.field("previewAvatarFrame", &PlayerProfileWindow::previewAvatarFrame);
  t.field("playerNameIF", &PlayerProfileWindow::playerNameIF);
  t.field("selectedLanguageCountryFlag", &PlayerProfileWindow::selectedLanguageCountryFlag);
  t.field("languageName", &PlayerProfileWindow::languageName);
  t.field("messageText", &PlayerProfileWindow::messageText);
  t.op("Save", &PlayerProfileWindow::Save);
  t.op("CloseWindow", &PlayerProfileWindow::CloseWindow);
  t.op("UpdateLanguage", &PlayerProfileWindow::UpdateLanguage);
}
