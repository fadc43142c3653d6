#pragma once
// Fetches the network time once per process for every daily-reward calendar: the clocks are
// tried in order, each up to `maxRetries` times, until one answers with a date. The state and
// the date are process-wide; a calendar that starts while another is fetching waits for it.
//
// `--world-clock URL` (given once or more) replaces every calendar's clock list. Headless, only
// those clocks are asked: without the option the calendar stays hidden, whatever the connection.
#include <string>
#include <vector>

#include "platform/engine/DateTime.hpp"
#include "platform/engine/Routine.hpp"
#include "services/CloudClock.hpp"

enum class CloudClockState { NotInitialized = 0, Initializing = 1, Initialized = 2, FailedToInitialize = 3 };

class CloudClockBuilder {
 public:
  static std::string errorMessage;
  static eng::DateTime cloudClockDate;
  static CloudClockState currentState;
  // Failed attempts at the clock being asked.
  static int connectionRetries;

  // The fetch, as a routine of the calendar that runs it. A calendar destroyed mid-fetch leaves
  // the state as it found it, so the next calendar fetches again.
  static eng::Routine BuildCloudClock(std::vector<CloudClock> clocks, int maxRetries);

  // The clocks of --world-clock; empty when the option was not given.
  static const std::vector<CloudClock>& CommandLineClocks();
  static void SetCommandLineClocks(std::vector<CloudClock> clocks);

  // Back to a fresh process's state (for tests that start several games in one process).
  static void Reset();
};

ENG_ENUM(CloudClockState, NotInitialized, Initializing, Initialized, FailedToInitialize);
