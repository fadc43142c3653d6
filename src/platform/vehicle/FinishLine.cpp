/*
 * Times a run from the finish line's Start to the first entry of a tagged car into its trigger,
 * and asks the application to quit there when a bot run was requested. The static counters outlive
 * a single finish line, so the command-line hooks at the bottom can read them when the run ends
 * and explain why a bot did not finish.
 */
#include "platform/vehicle/FinishLine.hpp"

#include <cstdio>

#include "platform/engine/Application.hpp"
#include "platform/engine/CommandLine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/vehicle/AIDriver.hpp"

namespace eng {

int FinishLine::crossings = 0;
int FinishLine::started = 0;

void FinishLine::Start() {
  startTime_ = Time::time();
  ++started;
}

void FinishLine::OnTriggerEnter(Collider& other) {
  // The collider may sit on a child of the car, so the tag and name are read from the root object.
  GameObject& car = other.transform().root().gameObject();
  if (finished || !car.CompareTag(playerTag)) return;
  finished = true;
  ++crossings;
  // startTime_ is a double, so the difference is taken in double precision and narrowed to float
  // only afterwards.
  elapsed = float(Time::time() - startTime_);
  char line[256];
  std::snprintf(line, sizeof line, "finish: '%s' crossed the finish line after %.2f s", car.name.c_str(), elapsed);
  std::printf("%s\n", line);
  std::fflush(stdout);
  Log::Info(line);
  if (AIDriver::botRequested) Application::Quit();
}

namespace {
[[maybe_unused]] const bool botOption = CommandLine::Add({"--bot", "",
                                                           "drive the player's car with the computer driver; the run "
                                                           "ends once it has played (its finish or its level's results), "
                                                           "or after --frames N if that comes first",
                                                           [](const std::string&) {
                                                             AIDriver::botRequested = true;
                                                             return std::string();
                                                           }});
// A scene that creates the player's car while it runs (the gameplay scene) attaches the bot itself.
[[maybe_unused]] const bool botStart = CommandLine::OnStart([] {
  if (AIDriver::botRequested && !GameObject::FindGameObjectsWithTag("Player").empty()) AIDriver::AttachBot();
});
[[maybe_unused]] const bool botFinish = CommandLine::OnFinish([] {
  if (!AIDriver::botRequested) return;
  // Having no car is reported first; the second message needs a started finish line, so a scene
  // without one stays quiet.
  if (AIDriver::botsAttached == 0) std::printf("bot: there was no player's car to drive\n");
  else if (FinishLine::started > 0 && FinishLine::crossings == 0)
    std::printf("bot: the player's car did not reach a finish line\n");
});
}  // namespace

}  // namespace eng

using namespace eng;

ENG_COMPONENT(FinishLine) { t.field("playerTag", &FinishLine::playerTag); }
