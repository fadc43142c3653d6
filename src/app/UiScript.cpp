#include "app/UiScript.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/engine/Application.hpp"
#include "platform/engine/CommandLine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/vehicle/AIDriver.hpp"

namespace app {
namespace {

constexpr double kDefaultWait = 60;
constexpr double kClickWait = 10;
constexpr double kMaxPresses = 1000;  // how long a click waits for its element to show and be uncovered

const std::map<std::string, eng::Key>& Keys() {
  static const std::map<std::string, eng::Key> keys = {
      {"Escape", eng::Key::Escape}, {"Return", eng::Key::Return}, {"Tab", eng::Key::Tab},
      {"Up", eng::Key::Up},         {"Down", eng::Key::Down},     {"Left", eng::Key::Left},
      {"Right", eng::Key::Right},   {"Space", eng::Key::Space},   {"Backspace", eng::Key::Backspace},
      {"Home", eng::Key::Home},     {"End", eng::Key::End}};
  return keys;
}

UiScript& Script() {
  static UiScript script;
  return script;
}
bool g_requested = false;

const bool kOption = eng::CommandLine::Add(
    {"--ui-script", "FILE", "play the steps of FILE through the UI (clicks by object path, waits, keys), then end",
     [](const std::string& file) {
       std::string error;
       if (!Script().Load(file, error)) return error;
       g_requested = true;
       return std::string();
     }});

// Where the pointer would press the element, when it is there and nothing covers it.
std::optional<eng::Vec2> ClickPoint(const std::string& path) {
  std::optional<eng::Vec2> at = eng::UiDriver::PointOf(path);
  eng::GameObject* target = eng::GameObject::Find(path);
  eng::UiSystem* ui = eng::UiSystem::Get();
  if (!at || !target || !ui) return std::nullopt;
  for (eng::Transform* t = ui->Raycast(*at) ? &ui->Raycast(*at)->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == target) return at;
  return std::nullopt;
}

// The stand-in's full-screen ad. Headless, an ad ends by itself; in a window it waits, as a real
// one does, for the player to close it once it has played.
constexpr const char* kAdClose = "FullScreenAd/Panel/CloseButton";
constexpr const char* kAdCountdown = "FullScreenAd/Panel/Countdown";

bool AdPlayed() {
  eng::GameObject* countdown = eng::GameObject::Find(kAdCountdown);
  eng::Text* text = countdown ? countdown->GetComponent<eng::Text>() : nullptr;
  return text && (text->text.empty() || text->text == "Reward earned");
}

}  // namespace

UiScript* UiScript::Requested() { return g_requested ? &Script() : nullptr; }

bool UiScript::Load(const std::string& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file;
    return false;
  }
  steps_.clear();
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    Step s;
    s.line = n;
    if (!(words >> s.verb)) continue;
    std::string rest;
    std::getline(words >> std::ws, rest);
    // A number of seconds or presses; -1 (refused below) for what is not a finite number, since
    // a wait of "nan" would never end.
    auto number = [&](const std::string& text, double fallback) {
      try {
        double v = text.empty() ? fallback : std::stod(text);
        return std::isfinite(v) ? v : -1.0;
      } catch (...) {
        return -1.0;
      }
    };
    if (s.verb == "wait") {
      s.seconds = number(rest, -1);
    } else if (s.verb == "wait-for" || s.verb == "wait-scene") {
      std::istringstream parts(rest);
      std::string seconds;
      parts >> s.path >> seconds;
      s.seconds = number(seconds, kDefaultWait);
    } else if (s.verb == "click" || s.verb == "screenshot") {
      s.path = rest;
    } else if (s.verb == "key") {
      std::istringstream parts(rest);
      std::string times;
      parts >> s.path >> times;
      s.seconds = number(times, 1);  // here: how many presses
      if (s.seconds < 1 || s.seconds > kMaxPresses || s.seconds != std::floor(s.seconds)) s.seconds = -1;
      if (!Keys().count(s.path)) {
        error = file + ":" + std::to_string(n) + ": no key named '" + s.path + "'";
        return false;
      }
    } else if (s.verb == "type") {
      s.text = line.substr(line.find("type") + 5 <= line.size() ? line.find("type") + 5 : line.size());  // spaces kept
    } else if (s.verb == "say") {
      s.text = rest;
    } else if (s.verb != "drive") {
      error = file + ":" + std::to_string(n) + ": unknown step '" + s.verb + "'";
      return false;
    }
    if (s.seconds < 0 || ((s.verb == "click" || s.verb == "screenshot" || s.verb == "wait-for" || s.verb == "wait-scene") &&
                          s.path.empty())) {
      error = file + ":" + std::to_string(n) + ": '" + s.verb + "' needs " +
              (s.verb == "wait" ? "a number of seconds" : s.verb == "key" ? "a whole number of presses, 1 to 1000" : "what it acts on");
      return false;
    }
    steps_.push_back(std::move(s));
  }
  current_ = 0;
  phase_ = 0;
  waited_ = 0;
  failed_ = false;
  eng::Application::SetHasBackKey(true);  // the scripted player holds a phone: Escape is its back key
  return true;
}

bool UiScript::Fail(const std::string& what) {
  std::printf("ui-script: line %d: %s\n", steps_[current_].line, what.c_str());
  std::fflush(stdout);
  failed_ = true;
  current_ = steps_.size();
  return false;
}

bool UiScript::CloseAdWhenPlayed() {
  if (adClose_ == 1) {
    eng::UiDriver::PointerUp();
    adClose_ = 2;
    return true;
  }
  adClose_ = 0;
  std::optional<eng::Vec2> at = AdPlayed() ? ClickPoint(kAdClose) : std::nullopt;
  if (!at) return false;
  eng::UiDriver::PointerTo(*at);
  eng::UiDriver::PointerDown();
  adClose_ = 1;
  return true;
}

bool UiScript::BeforeFrame(float frameSeconds) {
  if (current_ < steps_.size() && phase_ == 0 && CloseAdWhenPlayed()) return true;
  while (current_ < steps_.size()) {
    if (!Advance(steps_[current_], frameSeconds)) return !failed_;
    ++current_;
    phase_ = 0;
    steady_ = 0;
    waited_ = 0;
  }
  return false;
}

bool UiScript::Advance(const Step& s, float frameSeconds) {
  auto waitedOut = [&](double limit) {
    waited_ += frameSeconds;
    return waited_ > limit;
  };
  if (s.verb == "wait") return (waited_ += frameSeconds) > s.seconds;
  if (s.verb == "wait-for") {
    if (eng::GameObject::Find(s.path)) return true;
    if (waitedOut(s.seconds)) Fail("'" + s.path + "' did not show in " + std::to_string(int(s.seconds)) + " s");
    return false;
  }
  if (s.verb == "wait-scene") {
    if (eng::SceneManager::GetActiveScene().name == s.path) return true;
    if (waitedOut(s.seconds))
      Fail("still in scene '" + eng::SceneManager::GetActiveScene().name + "' instead of '" + s.path + "'");
    return false;
  }
  if (s.verb == "click") {
    // A frame with the pointer down, then one with it up, before the next step.
    if (phase_ == 2) return true;
    if (phase_ == 1) {
      eng::UiDriver::PointerUp();
      phase_ = 2;
      return false;
    }
    // As a player, it presses once the element has shown uncovered in two frames running: a
    // screen's first frame may still bring up something over it (the fader of its opening).
    std::optional<eng::Vec2> at = ClickPoint(s.path);
    steady_ = at ? steady_ + 1 : 0;
    if (steady_ >= 2) {
      eng::UiDriver::PointerTo(*at);
      eng::UiDriver::PointerDown();
      phase_ = 1;
    } else if (waitedOut(kClickWait)) {
      Fail("no element '" + s.path + "' to click, or something covers it");
    }
    return false;
  }
  if (s.verb == "key") {
    // Down in even frames, up in odd ones, as often as asked.
    if (phase_ == 2 * int(s.seconds)) return true;
    eng::Input::SetKey(Keys().at(s.path), phase_++ % 2 == 0);
    return false;
  }
  if (s.verb == "type") {
    if (phase_++ == 1) return true;
    eng::Input::AddText(s.text);
    return false;
  }
  if (s.verb == "drive") {
    if (!eng::AIDriver::AttachBot()) Fail("no player's car to drive");
    return true;
  }
  if (s.verb == "screenshot") {
    screenshot_ = s.path;
    return true;
  }
  std::printf("ui-script: %s\n", s.text.c_str());
  std::fflush(stdout);
  return true;
}

std::optional<std::string> UiScript::TakeScreenshot() {
  std::optional<std::string> file = std::move(screenshot_);
  screenshot_.reset();
  return file;
}

}  // namespace app
