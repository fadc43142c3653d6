/*
 * Carries the interface language between the saved progress, the language screen's marks and the
 * localization. SelectLanguage stores a choice and announces it through `onLenguageChange`, but
 * does not switch the localization itself; UpdateLocalization does that from the saved value. The
 * command-line option stores and applies its language in one go.
 */
#include "startup/LanguageSelection.hpp"

#include "platform/engine/CommandLine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/l10n/Localization.hpp"
#include "state/GameManager.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

namespace {

// For screenshots and tests in a language: chosen and saved as the language screen would, once
// the first scene is there.
void ChooseAtStart(Language language) {
  GameManager& gm = GameManager::Instance();
  // The splash tests the same flag, so whichever runs first loads the progress and the other keeps
  // it.
  if (!gm.Initialized) {
    SaveData::Instance = std::make_shared<SaveData>();
    Kivo_SaveLoad::LoadProgress();
    gm.Initialized = true;
  }
  // Set before SetLanguage, because language listeners such as FixArabicText read the choice from
  // the save data.
  SaveData::Instance->language = language;
  Kivo_SaveLoad::SaveProgress();
  eng::Localization::SetLanguage(eng::EnumName(language));
}

// The constant exists for its initialiser, which registers the option during static
// initialisation. The handler returns an error text, or an empty one when the name is accepted.
const bool kLanguageOption = eng::CommandLine::Add(
    {"--language", "NAME", "choose the interface language at start (a Language member name) and save it",
     [](const std::string& name) {
       Language language;
       if (!eng::EnumParse(name, language, true)) return "'" + name + "' is not a language";
       // `language` is captured by copy, since the local is gone when the start callback runs.
       eng::CommandLine::OnStart([language] { ChooseAtStart(language); });
       return std::string();
     }});

}  // namespace

void LanguageSelection::SelectLanguage(std::string language) {
  Language chosen;
  // A layout that passes anything but a member name is at fault; it must not pick a language.
  if (!eng::EnumParse(language, chosen, true)) {
    eng::Log::Warning("SelectLanguage: '" + language + "' is not a language; nothing changes");
    return;
  }
  if (!SaveData::Instance) {
    eng::Log::Warning("SelectLanguage: no progress is loaded; nothing changes");
    return;
  }
  // Stored, saved and marked before the event fires, so its listeners already find the new
  // language in the save data.
  SaveData::Instance->language = chosen;
  Kivo_SaveLoad::SaveProgress();
  ShowMark();
  onLenguageChange.Invoke();
}

void LanguageSelection::OnEnable() { ShowMark(); }

void LanguageSelection::ShowMark() {
  if (marks.empty() || !SaveData::Instance) return;
  // The language's numeric value is the index into `marks`, so the list must follow the enum's
  // order: value 2 switches marks[2] on and the others off. A value past the end switches them all
  // off.
  size_t chosen = size_t(savedLanguage_.Read(SaveData::Instance->language));
  for (size_t i = 0; i < marks.size(); ++i)
    if (marks[i]) marks[i]->SetActive(i == chosen);
}

void LanguageSelection::UpdateLocalization() {
  if (!SaveData::Instance) return;
  eng::Localization::SetLanguage(eng::EnumName(savedLanguage_.Read(SaveData::Instance->language)));
}

ENG_COMPONENT(LanguageSelection) {
  t.field("onLenguageChange", &LanguageSelection::onLenguageChange);
  t.field("marks", &LanguageSelection::marks);
  t.op("SelectLanguage", &LanguageSelection::SelectLanguage);
  t.op("UpdateLocalization", &LanguageSelection::UpdateLocalization);
}
