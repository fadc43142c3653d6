#include "services/CloudClockBuilder.hpp"

#include <cstdio>

#include "platform/engine/Application.hpp"
#include "platform/engine/CommandLine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/net/WebRequest.hpp"

using eng::Log;

std::string CloudClockBuilder::errorMessage;
eng::DateTime CloudClockBuilder::cloudClockDate = eng::DateTimeMin();
CloudClockState CloudClockBuilder::currentState = CloudClockState::NotInitialized;
int CloudClockBuilder::connectionRetries = 0;

namespace {

std::vector<CloudClock>& OptionClocks() {
  static std::vector<CloudClock> clocks;
  return clocks;
}

[[maybe_unused]] const bool registered = eng::CommandLine::Add(
    {"--world-clock", "URL",
     "network clock of the daily rewards (replaces the layout's list; give it again for more clocks)",
     [](const std::string& url) -> std::string {
       std::string why;
       if (!eng::IsWebAddress(url, &why)) return why;
       OptionClocks().push_back(CloudClock{"command line", url});
       return {};
     }});

// Puts the state back when a fetch ends without a result (its calendar went away).
struct FetchGuard {
  bool finished = false;
  std::shared_ptr<eng::WebRequest> request;
  ~FetchGuard() {
    if (request) request->Cancel();
    if (!finished && CloudClockBuilder::currentState == CloudClockState::Initializing)
      CloudClockBuilder::currentState = CloudClockState::NotInitialized;
  }
};

}  // namespace

const std::vector<CloudClock>& CloudClockBuilder::CommandLineClocks() { return OptionClocks(); }
void CloudClockBuilder::SetCommandLineClocks(std::vector<CloudClock> clocks) { OptionClocks() = std::move(clocks); }

void CloudClockBuilder::Reset() {
  errorMessage.clear();
  cloudClockDate = eng::DateTimeMin();
  currentState = CloudClockState::NotInitialized;
  connectionRetries = 0;
}

eng::Routine CloudClockBuilder::BuildCloudClock(std::vector<CloudClock> clocks, int maxRetries) {
  FetchGuard guard;
  currentState = CloudClockState::Initializing;
  // Headless (tests, the bot) only the clocks of --world-clock are asked, so that what a
  // headless run shows never depends on the machine's connection.
  if (eng::Application::isHeadless() && OptionClocks().empty()) {
    errorMessage = "a headless run asks no network clock without --world-clock";
    Log::Info("Cloud Clock: " + errorMessage);
    currentState = CloudClockState::FailedToInitialize;
    guard.finished = true;
    co_return;
  }
  if (clocks.empty()) {
    // No clock would leave every calendar waiting for ever.
    errorMessage = "no network clock is set";
    Log::Error("Error Loading Cloud Clock: no network clock is set");
    currentState = CloudClockState::FailedToInitialize;
    guard.finished = true;
    co_return;
  }
  for (const CloudClock& clock : clocks) {
    if (currentState == CloudClockState::Initialized) break;
    connectionRetries = 0;
    bool answered = false;
    eng::DateTime date;
    while (connectionRetries < maxRetries) {
      guard.request = eng::WebGet(clock.url);
      eng::WebRequest* request = guard.request.get();
      co_await eng::WaitUntil([request] { return request->isDone; });
      std::string error = request->error;
      if (request->ok) {
        // A reply that is not a date counts as a failed attempt, like a network error.
        eng::DateParse parsed = ReadCloudClockReply(request->text, clock.timeFormat);
        if (parsed.ok) {
          date = parsed.value;
          answered = true;
        } else {
          error = parsed.error;
        }
      }
      guard.request.reset();
      if (answered) break;
      ++connectionRetries;
      Log::Warning("Error Loading Cloud Clock " + clock.url + ". Retrying connection " + std::to_string(connectionRetries));
      errorMessage = error;
    }
    if (!answered) {
      Log::Error("Error Loading Cloud Clock: " + clock.url + " Error:" + errorMessage);
      currentState = CloudClockState::FailedToInitialize;
      continue;
    }
    // The device's seconds stand in for those of a clock that answers to the minute.
    date += eng::Seconds(eng::ToLocalParts(eng::DateTimeNow()).second);
    cloudClockDate = date;
    eng::LocalParts p = eng::ToLocalParts(date);
    char shown[64];
    std::snprintf(shown, sizeof shown, "%04d/%02d/%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                  p.second);
    Log::Info(std::string("Time Cloud Clock: ") + shown);
    currentState = CloudClockState::Initialized;
  }
  guard.finished = true;
}
