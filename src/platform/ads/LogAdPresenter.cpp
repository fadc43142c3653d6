/*
 * Presents ads as log lines only, with no drawing. Full-screen calls go from open through repeated
 * updates to close, and two remembered flags keep the updates from flooding the log.
 */
#include "platform/ads/AdPresenter.hpp"

#include <cstdio>

#include "platform/engine/Log.hpp"

namespace eng {

void LogAdPresenter::OpenFullScreen(const FullScreenView& view) {
  // Clearing both flags lets the next ad report its own close button and ending.
  closeOffered_ = rewardEarned_ = false;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", view.duration);
  Log::Info("AdSim: " + EnumName(view.format) + " panel open over the screen (" + view.network + ", " + seconds +
            " s)");
}

// Logs only when a flag turns from false to true, so calling it every frame writes each message
// once per ad.
void LogAdPresenter::UpdateFullScreen(float, bool closeOffered, bool rewardEarned) {
  if (closeOffered && !closeOffered_) Log::Info("AdSim: close button offered");
  if (rewardEarned && !rewardEarned_) Log::Info("AdSim: video watched to the end");
  closeOffered_ = closeOffered;
  rewardEarned_ = rewardEarned;
}

void LogAdPresenter::CloseFullScreen() { Log::Info("AdSim: full-screen panel closed"); }

void LogAdPresenter::ShowBanner(const std::string& adUnit, const std::string& network, Color, BannerPosition) {
  Log::Info("AdSim: banner strip '" + adUnit + "' shown at the top centre (" + network + ")");
}

void LogAdPresenter::HideBanner(const std::string& adUnit) { Log::Info("AdSim: banner strip '" + adUnit + "' hidden"); }

}  // namespace eng
