/*
 * Delayed calls sit unsorted in one list; Run notes the ids that are due, then looks each one up
 * again just before calling it.
 */
#include "platform/appservices/ServiceTimers.hpp"

#include <algorithm>

#include "platform/engine/Time.hpp"

namespace eng {

ServiceTimers::Id ServiceTimers::After(double seconds, std::function<void()> fn) {
  Id id = next_++;
  entries_.push_back({id, Time::realtimeSinceStartup() + std::max(seconds, 0.0), std::move(fn)});
  return id;
}

void ServiceTimers::Cancel(Id id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void ServiceTimers::Run(double now) {
  std::vector<std::pair<double, Id>> due;
  for (const Entry& e : entries_)
    if (e.due <= now + 1e-9) due.emplace_back(e.due, e.id);
  std::sort(due.begin(), due.end());
  // One at a time: a call may cancel another that is due in this frame too.
  for (auto& [when, id] : due) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id = id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) continue;
    // The function is moved out and its entry erased before it runs, since it may itself call
    // After or Cancel and shift the list.
    std::function<void()> fn = std::move(it->fn);
    entries_.erase(it);
    fn();
  }
}

}  // namespace eng
