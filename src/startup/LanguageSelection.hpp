#pragma once
// The language choice: language buttons call SelectLanguage with a Language member's name; the
// choice is saved in the progress file and `onLenguageChange` raised. UpdateLocalization puts
// the saved language into the localization service.
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Registry.hpp"
#include "state/SavedIndex.hpp"

class LanguageSelection : public eng::Component {
 public:
  eng::Event onLenguageChange;  // raised after a language was chosen and saved
  // Optional, one per Language member in its order: the mark shown on the chosen language's button.
  std::vector<eng::Ref<eng::GameObject>> marks;

  // `language` is a member name in any letter case ("arabic"); any other text changes nothing.
  void SelectLanguage(std::string language);
  void UpdateLocalization();

  void OnEnable() override;

 private:
  void ShowMark();
  SavedIndex savedLanguage_{"language"};
};
