#pragma once
// Delayed calls of the outside-service stand-ins, on real time, fired on the main thread by the
// service host at the start of each frame. A call scheduled while others fire waits for the next
// frame, so a zero delay means "next frame", as an SDK callback would arrive.
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class ServiceTimers {
 public:
  using Id = std::uint64_t;

  // Calls `fn` once `seconds` of real time have passed from now.
  Id After(double seconds, std::function<void()> fn);
  void Cancel(Id id);
  // Fires every call due at `now`, earliest first (ties in scheduling order).
  void Run(double now);
  bool pending() const { return !entries_.empty(); }

 private:
  struct Entry {
    Id id;
    double due;
    std::function<void()> fn;
  };
  std::vector<Entry> entries_;
  Id next_ = 1;
};

}  // namespace eng
