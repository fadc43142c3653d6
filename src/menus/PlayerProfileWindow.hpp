#pragma once
// The profile window of the main menu: the player's name (at least 3 characters, white space
// around it not counted), the profile picture chosen with one toggle per picture (saved at
// once), and the chosen language's flag and name.
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "state/SavedIndex.hpp"

namespace eng {
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace eng

class Kivo_MainMenu;

class PlayerProfileWindow : public eng::Component {
 public:
  eng::Ref<Kivo_MainMenu> _mainMenu;
  // Toggle i selects picture i + 1 of the main menu's avaterImages; it shows the picture in a
  // descendant image named "Image".
  std::vector<eng::Ref<eng::Toggle>> avatarSelectBtns;
  eng::Ref<eng::Image> previewAvatarFrame;
  eng::Ref<eng::InputField> playerNameIF;
  eng::Ref<eng::Image> selectedLanguageCountryFlag;
  eng::Ref<eng::Text> languageName;
  eng::Ref<eng::Text> messageText;

  void Save();
  void CloseWindow();
  void UpdateLanguage();

  void Start() override;

 private:
  void AvatarChosen(int picture);
  const std::vector<std::string>* Pictures() const;
  SavedIndex avatarIndex_{"playerAvatarIndex"};
  SavedIndex languageIndex_{"language"};
};
