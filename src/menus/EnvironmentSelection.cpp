/*
 * Reconciles the environments' lock flags with the saved progress, writes them back and dresses
 * each button to match. Start runs in that order: load, restore, unlock by career level, save,
 * then update the buttons. The choice itself lives in GameManager, and SelectEnvironment both
 * changes it and redraws the highlights.
 */
#include "menus/EnvironmentSelection.hpp"

#include "menus/Helper.hpp"
#include "menus/MenuScreen.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

void EnvironmentSelection::Start() {
  menu::LoadProgressOnce();  // the panel may start before its screen's own start-up step
  SaveData* save = SaveData::Instance.get();
  const auto& stored = save->environments;
  // Saved flags are matched by position, not by type, so reordering the environments shifts which
  // flag each one gets. With no saved list, or one that is too short, the component's own flags
  // are saved instead.
  if (stored && stored->size() >= environments.size()) {
    for (size_t i = 0; i < environments.size(); ++i) environments[i].locked = (*stored)[i].locked;
  } else {
    Save();
  }
  for (GameplayEnvironment& e : environments)
    if (save->CareerModeLevel >= e.unlockAfterLevels) e.locked = false;
  // Saved again so that locks opened just above are stored too.
  Save();

  for (GameplayEnvironment& e : environments) {
    eng::Button* button = e.environmentSelectBtn.get();
    if (!button) continue;
    // The lock picture and the info text are both optional; a button lacking either still gets its
    // interactable state.
    eng::GameObject* lock = Helper::FindChild(&button->gameObject(), "Lock");
    eng::GameObject* info = Helper::FindChild(&button->gameObject(), "TextInfo");
    eng::Text* infoText = info ? info->GetComponent<eng::Text>() : nullptr;
    if (lock) lock->SetActive(e.locked);
    button->interactable = !e.locked;
    if (infoText)
      infoText->text = e.locked ? eng::Localization::GetText("environment_selection/unlock_info", "Unlocks after Level {0}",
                                                             {std::to_string(e.unlockAfterLevels)})
                                : std::string();
  }
  // Passing the stored choice back through the normal path sets up the animators and highlights
  // without changing the choice.
  SelectEnvironment(int(GameManager::Instance().currentSelectedEnvironment));  // shows the choice in force
}

// Builds a fresh list and swaps it into the save data before writing, so the stored entries follow
// the current order of environments.
void EnvironmentSelection::Save() {
  eng::Log::Info("Saving environments");
  auto list = std::make_shared<std::vector<EnvironmentSaveableAttributes>>();
  for (const GameplayEnvironment& e : environments) list->push_back({eng::EnumName(e.environmentType), e.locked});
  eng::Log::Info(" environments " + std::to_string(list->size()));
  SaveData::Instance->environments = list;
  Kivo_SaveLoad::SaveProgress();
}

// The choice is recorded before the buttons are visited, so it holds even if no button matches; in
// that case every highlight is switched off.
void EnvironmentSelection::SelectEnvironment(int env) {
  GameManager::Instance().currentSelectedEnvironment = EnvironmentEnum(env);
  for (GameplayEnvironment& e : environments) {
    if (!e.environmentSelectBtn) continue;
    bool chosen = int(e.environmentType) == env;
    if (auto* animator = e.environmentSelectBtn->GetComponent<eng::Animator>()) animator->SetEnabled(chosen);
    // A stopped animator keeps its last pose, so the highlight it animates is hidden outright.
    if (eng::GameObject* highlight = Helper::FindChild(&e.environmentSelectBtn->gameObject(), "Highlight"))
      highlight->SetActive(chosen);
  }
}

ENG_COMPONENT(EnvironmentSelection) {
  t.field("environments", &EnvironmentSelection::environments);
  t.op("SelectEnvironment", &EnvironmentSelection::SelectEnvironment);
}
