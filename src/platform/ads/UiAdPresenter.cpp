/*
 * Passes each ad call to a log presenter first, then shows it with objects built from layout
 * templates. There is one full-screen panel at a time: opening replaces it, updates rewrite its
 * countdown and close button, and closing destroys it. Banner strips are kept per ad unit, built
 * when first shown and afterwards switched on and off. If a template cannot be built, the call is
 * still logged and the drawing is skipped.
 */
#include "platform/ads/UiAdPresenter.hpp"

#include <cmath>

#include "platform/ads/AdPanel.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace eng {

GameObject* InstantiateOverlay(const std::string& templateFile) {
  GameObject* g = Layout::Instantiate(templateFile, Vec3{}, Quat{});
  if (g) SceneManager::DontDestroyOnLoad(g);
  return g;
}

void SetOverlayText(GameObject& root, const std::string& path, const std::string& text) {
  if (Transform* t = root.transform().Find(path))
    if (Text* label = t->gameObject().GetComponent<Text>()) label->text = text;
}

namespace {
const char* Title(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "Advertisement";
    case AdFormat::Rewarded: return "Rewarded video";
    case AdFormat::AppOpen: return "Welcome back";
    case AdFormat::Banner: break;
  }
  return "Advertisement";
}
}  // namespace

void UiAdPresenter::OpenFullScreen(const FullScreenView& view) {
  log_.OpenFullScreen(view);
  // Kept because UpdateFullScreen is not told the format and takes its wording from here.
  view_ = view;
  // Opening twice without a close would otherwise leave the first panel on screen with nothing
  // pointing to it.
  if (GameObject* old = panel_.get()) Engine::Get().Destroy(old);
  panel_ = InstantiateOverlay("templates/ads/FullScreenAd.json");
  if (GameObject* p = panel_.get()) {
    SetOverlayText(*p, "Panel/Title", Title(view.format));
    SetOverlayText(*p, "Panel/Network", "Sponsored by " + view.network);
  }
  UpdateFullScreen(view.duration, false, false);
}

void UiAdPresenter::UpdateFullScreen(float secondsLeft, bool closeOffered, bool rewardEarned) {
  log_.UpdateFullScreen(secondsLeft, closeOffered, rewardEarned);
  GameObject* p = panel_.get();
  if (!p) return;
  // Rounds up, so 4.2 seconds left reads 5 and 0 appears only when the time is used up.
  std::string seconds = std::to_string(int(std::ceil(secondsLeft)));
  // Other formats go blank at zero; a rewarded ad keeps its countdown text until rewardEarned is
  // set.
  std::string line = view_.format != AdFormat::Rewarded ? (secondsLeft > 0 ? seconds + " s" : "")
                     : rewardEarned                     ? "Reward earned"
                                                        : "Reward in " + seconds + " s";
  SetOverlayText(*p, "Panel/Countdown", line);
  if (Transform* close = p->transform().Find("Panel/CloseButton"))
    if (close->gameObject().activeSelf() != closeOffered) close->gameObject().SetActive(closeOffered);
}

void UiAdPresenter::CloseFullScreen() {
  log_.CloseFullScreen();
  if (GameObject* p = panel_.get()) Engine::Get().Destroy(p);
  panel_ = nullptr;
}

void UiAdPresenter::ShowBanner(const std::string& adUnit, const std::string& network, Color background,
                               BannerPosition position) {
  log_.ShowBanner(adUnit, network, background, position);
  // Adds an empty entry for a new ad unit. A failed build leaves it empty, so the next call tries
  // again.
  Ref<GameObject>& strip = banners_[adUnit];
  if (!strip) {
    strip = InstantiateOverlay("templates/ads/BannerStrip.json");
    if (!strip) return;
    if (AdPanel* panel = strip->GetComponent<AdPanel>()) panel->adUnit = adUnit;
  }
  strip->SetActive(true);
  if (Transform* t = strip->transform().Find("Strip"))
    if (Image* image = t->gameObject().GetComponent<Image>()) image->color = background;
  SetOverlayText(*strip, "Strip/Creative/Label", "Sponsored · " + network);
}

void UiAdPresenter::HideBanner(const std::string& adUnit) {
  log_.HideBanner(adUnit);
  auto it = banners_.find(adUnit);
  // The strip stays in the map so that ShowBanner can reuse it.
  if (it != banners_.end() && it->second) it->second->SetActive(false);
}

}  // namespace eng
