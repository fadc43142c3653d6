/*
 * Finds the look whose environment matches the chosen one and hands its sky, sun and fog to the
 * render settings, then shows or hides the objects it lists. Looks that do not match only have
 * their light hidden.
 */
#include "menus/SkyboxSwitcher.hpp"

#include "platform/render/Light.hpp"
#include "platform/render/RenderSettings.hpp"
#include "state/GameManager.hpp"

void SkyboxSwitcher::Start() {
  EnvironmentEnum e = GameManager::Instance().currentSelectedEnvironment;
  // Any value outside 1 to 5 leaves the scene as it was authored.
  if (int(e) >= 1 && int(e) <= 5) SwitchSkybox(e);
}

void SkyboxSwitcher::SwitchSkybox(EnvironmentEnum env) {
  for (GameplaySkybox& look : skyboxs) {
    if (look.environment != env) {
      Show(look.Light, false);
      continue;
    }
    eng::RenderSettings::SetSkybox(look.Sky);
    eng::RenderSettings::SetSun(look.Light ? look.Light->GetComponent<eng::Light>() : nullptr);
    eng::RenderSettings::SetFog(look.enableFog);
    eng::RenderSettings::SetFogColor(look.fogColor);
    Show(look.Light, true);
    // Hiding comes first, so an object in both lists ends up shown.
    for (auto& g : look.objectsToDisable) Show(g, false);
    for (auto& g : look.objectsToEnable) Show(g, true);
  }
}

ENG_COMPONENT(SkyboxSwitcher) {
  t.field("skyboxs", &SkyboxSwitcher::skyboxs);
}
