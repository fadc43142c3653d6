/*
 * Keeps the process-wide settings and requests around the engine in one shared struct, and carries
 * foreground changes to it. Quitting is a flag: the engine's frame-running loops look at it
 * between frames, and a new engine clears it. A pause goes first to the running engine's
 * components, then to the listeners, while a focus change stops at the components. Links are
 * checked, recorded and, outside headless mode, handed to a child process.
 */
#include "platform/engine/Application.hpp"

#include <spawn.h>
#include <csignal>

#include <map>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"

extern char** environ;

namespace eng {
namespace {
struct AppState {
  bool quit = false;
  bool headless = true;
  bool drawData = true;
  bool backKey = false;
  bool sleepAllowed = true;
  std::string identifier = "com.stuntway.game";
  std::vector<std::string> urls;
  std::map<int, std::function<void(bool)>> listeners;
  int nextListener = 1;
};
AppState& A() {
  static AppState a;
  return a;
}

}  // namespace

bool Application::CanOpenURL(const std::string& url) {
  // A link never holds spaces or control characters; one that does is not passed on.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  for (const char* scheme : {"http://", "https://", "market://"})
    if (url.rfind(scheme, 0) == 0) return true;
  return false;
}

void Application::Quit() { A().quit = true; }
bool Application::quitRequested() { return A().quit; }
void Application::CancelQuit() { A().quit = false; }

bool Application::OpenURL(const std::string& url) {
  if (!CanOpenURL(url)) {
    Log::Warning("Refusing to open a link that is not http, https or market: " + url);
    return false;
  }
  // Recorded before the launch, so openedUrls also lists a link whose launch then failed.
  A().urls.push_back(url);
  Log::Info("Open URL: " + url);
  if (A().headless) return true;
  // The link is one argument of xdg-open, never parsed by a shell. The game waits for no child
  // process, so ignoring SIGCHLD lets the system reap it.
  signal(SIGCHLD, SIG_IGN);
  pid_t pid;
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  // A zero result says that the child started, not that the link was shown; its exit status is not
  // read.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("Cannot open the link: xdg-open is not available");
    return false;
  }
  return true;
}

const std::vector<std::string>& Application::openedUrls() { return A().urls; }
const std::string& Application::identifier() { return A().identifier; }
void Application::SetIdentifier(const std::string& id) { A().identifier = id; }
bool Application::hasBackKey() { return A().backKey; }
void Application::SetHasBackKey(bool has) { A().backKey = has; }
bool Application::isHeadless() { return A().headless; }
void Application::SetHeadless(bool headless) { A().headless = headless; }
bool Application::buildsDrawData() { return A().drawData; }
void Application::SetBuildsDrawData(bool build) { A().drawData = build; }
bool Application::screenSleepAllowed() { return A().sleepAllowed; }
void Application::SetScreenSleepAllowed(bool allowed) { A().sleepAllowed = allowed; }

void Application::NotifyPause(bool paused) {
  if (Engine::Exists()) Engine::Get().NotifyApplication(true, paused);
  // With the copy, a listener removed by an earlier one still gets this call, and one added now
  // waits for the next.
  auto listeners = A().listeners;  // a listener may remove itself
  for (auto& [id, l] : listeners) l(paused);
}

void Application::NotifyFocus(bool focused) {
  if (Engine::Exists()) Engine::Get().NotifyApplication(false, focused);
}

// Ids count up from 1 and are not reused, so removing a stale id does nothing.
int Application::AddPauseListener(std::function<void(bool)> listener) {
  int id = A().nextListener++;
  A().listeners[id] = std::move(listener);
  return id;
}

void Application::RemovePauseListener(int id) { A().listeners.erase(id); }

}  // namespace eng
