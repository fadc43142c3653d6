#pragma once
// Puts the mediation stand-in's ads on screen with the UI layer: a full-screen panel above
// every canvas (templates/ads/FullScreenAd.json) and a banner strip at the top centre
// (templates/ads/BannerStrip.json), both kept across scene loads; it logs what it shows as the
// log presenter does, so headless runs tell the same story.
#include <map>

#include "platform/ads/AdPresenter.hpp"
#include "platform/engine/GameObject.hpp"

namespace eng {

class UiAdPresenter final : public AdPresenter {
 public:
  void OpenFullScreen(const FullScreenView& view) override;
  void UpdateFullScreen(float secondsLeft, bool closeOffered, bool rewardEarned) override;
  void CloseFullScreen() override;
  void ShowBanner(const std::string& adUnit, const std::string& network, Color background,
                  BannerPosition position) override;
  void HideBanner(const std::string& adUnit) override;

 private:
  LogAdPresenter log_;
  FullScreenView view_;
  Ref<GameObject> panel_;
  std::map<std::string, Ref<GameObject>> banners_;
};

// A template's copy kept across scene loads; null (with the layout's error) when it cannot be built.
GameObject* InstantiateOverlay(const std::string& templateFile);
// Sets the text of the Text element at `path` below `root`, when there is one.
void SetOverlayText(GameObject& root, const std::string& path, const std::string& text);

}  // namespace eng
