#pragma once
// The ads facade that the consent screen, the screens and the offers call: it logs each request
// and passes it to the legacy ad interface. `sequenceID` and `SceneName` only enter the log.
#include <string>

class Kivo_AdsManager {
 public:
  // One ad action (the consent screen's answers).
  static void InitializeAds();
  static void ShowBanner(int sequenceID, const std::string& SceneName);
  static void ShowRewardedVideo(int sequenceID, const std::string& SceneName);
  // Logs only; hides nothing.
  static void HideBanner();
  // Hides the banner at once, for the code that sets RemoveAds during a run.
  static void RemoveAdvertisements();
};
