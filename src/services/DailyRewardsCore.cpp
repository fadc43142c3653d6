/*
 * Gives a calendar its clock: InitializeDate sets `now` once, and TickTime then moves it on. With
 * the network clock, calendars share the state and date in CloudClockBuilder, so one fetch serves
 * them all. The preference keys and the lookup by id keep several calendars apart.
 */
#include "services/DailyRewardsCore.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"
#include "services/CloudClockBuilder.hpp"
#include "services/DailyRewards.hpp"

template <class T>
void DailyRewardsCore<T>::Awake() {
  if (!isSingleton) return;
  eng::SceneManager::DontDestroyOnLoad(&gameObject());
  int same = 0;
  for (eng::Component* c : eng::Engine::Get().AllComponents())
    if (auto* calendar = dynamic_cast<T*>(c); calendar && calendar->instanceId == instanceId) ++same;
  // A lone calendar finds itself in the loop, so only a count of two means a duplicate.
  if (same >= 2) eng::Engine::Get().Destroy(&gameObject());
}

template <class T>
eng::Routine DailyRewardsCore<T>::InitializeDate() {
  if (!useCloudClock) {
    now = eng::DateTimeNow();
    isInitialized = true;
    co_return;
  }
  // The shared state is read again after each wait, so a calendar that waited on another's
  // abandoned fetch finds NotInitialized and starts its own.
  for (;;) {
    switch (CloudClockBuilder::currentState) {
      case CloudClockState::NotInitialized: {
        const auto& given = CloudClockBuilder::CommandLineClocks();
        eng::RoutineHandle fetch =
            StartCoroutine(CloudClockBuilder::BuildCloudClock(given.empty() ? cloudClockList : given, maxRetries));
        // Without a handle there is nothing to await; giving up a frame keeps the loop from
        // spinning.
        if (fetch) co_await fetch;
        else co_await eng::NextFrame{};
        break;
      }
      case CloudClockState::Initializing: co_await eng::NextFrame{}; break;
      case CloudClockState::Initialized:
        now = CloudClockBuilder::cloudClockDate;
        isInitialized = true;
        co_return;
      case CloudClockState::FailedToInitialize:
        isErrorConnect = true;
        errorMessage = CloudClockBuilder::errorMessage;
        co_return;
    }
  }
}

template <class T>
void DailyRewardsCore<T>::RefreshTime() {
  now = useCloudClock ? CloudClockBuilder::cloudClockDate : eng::DateTimeNow();
}

template <class T>
void DailyRewardsCore<T>::TickTime() {
  if (!isInitialized) return;
  now += eng::Seconds(eng::Time::unscaledDeltaTime());
  // Assigned, not advanced, so two calendars ticking in one frame do not add its time to the
  // shared date twice.
  if (useCloudClock) CloudClockBuilder::cloudClockDate = now;
}

template <class T>
std::string DailyRewardsCore<T>::GetFormattedTime(eng::TimeSpan span) {
  using namespace std::chrono;
  // Whole days are dropped: 25 h 3 min 4 s gives "01:03:04". Division truncates toward zero, so
  // -90 s gives "00:-01:-30".
  long long hours = duration_cast<std::chrono::hours>(span).count() % 24;
  long long minutes = duration_cast<std::chrono::minutes>(span).count() % 60;
  long long seconds = duration_cast<std::chrono::seconds>(span).count() % 60;
  // Two digits each, a minus sign before a negative part.
  auto d2 = [](long long v) {
    char b[24];
    std::snprintf(b, sizeof b, "%s%02lld", v < 0 ? "-" : "", std::llabs(v));
    return std::string(b);
  };
  return d2(hours) + ":" + d2(minutes) + ":" + d2(seconds);
}

template <class T>
T* DailyRewardsCore<T>::GetInstance(int id) {
  for (eng::Component* c : eng::Engine::Get().AllComponents())
    if (auto* calendar = dynamic_cast<T*>(c); calendar && calendar->instanceId == id) return calendar;
  return nullptr;
}

template <class T>
std::string DailyRewardsCore<T>::Key(const std::string& name) const {
  // Changing a calendar's id leaves its stored claim behind under the old keys.
  return instanceId == 0 ? name : name + "_" + std::to_string(instanceId);
}

// The template's bodies are in this .cpp, so the one used elsewhere has to be instantiated here;
// another calendar type needs its own line.
template class DailyRewardsCore<DailyRewards>;
