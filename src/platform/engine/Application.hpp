#pragma once
// The application around the game: quitting, links, identity, and foreground changes.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Application {
 public:
  static void Quit();
  static bool quitRequested();
  // Forgets a quit request; each new engine is a new run and starts without one.
  static void CancelQuit();

  // Opens an http, https or store ("market") link in the system's handler, without a shell.
  // Other schemes, and links with spaces or control characters, are refused with a warning.
  // Headless runs only record the link.
  static bool OpenURL(const std::string& url);
  // Whether OpenURL would take the link.
  static bool CanOpenURL(const std::string& url);
  static const std::vector<std::string>& openedUrls();

  // The game's package identifier; defaults to "com.stuntway.game".
  static const std::string& identifier();
  static void SetIdentifier(const std::string& id);

  // Phones have a back key; the desktop maps Escape to it.
  static bool hasBackKey();
  static void SetHasBackKey(bool has);

  static bool isHeadless();
  static void SetHeadless(bool headless);
  // Whether the meshes and poses that only drawing reads (a model node's merged parts, scenery
  // batches, skid marks, the pose of a car's wheel objects, the follow camera's pose) are built.
  // A headless game run draws nothing and leaves them out; tests keep them.
  static bool buildsDrawData();
  static void SetBuildsDrawData(bool build);

  // Whether the screen may dim or sleep while the game runs.
  static bool screenSleepAllowed();
  static void SetScreenSleepAllowed(bool allowed);

  // The platform layer reports foreground changes here; components receive OnApplicationPause
  // and OnApplicationFocus, and listeners get `paused`.
  static void NotifyPause(bool paused);
  static void NotifyFocus(bool focused);
  static int AddPauseListener(std::function<void(bool paused)> listener);
  static void RemovePauseListener(int id);
};

}  // namespace eng
