#pragma once
// A list of callbacks an outside service raises (an SDK event). Handlers may subscribe or
// unsubscribe while it is raised: a handler removed then is not called any more, one added then
// waits for the next raise.
#include <functional>
#include <memory>
#include <vector>

namespace eng {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  int Subscribe(Handler handler) {
    slots_.push_back(std::make_shared<Slot>(Slot{next_, std::move(handler), true}));
    return next_++;
  }
  void Unsubscribe(int id) {
    std::erase_if(slots_, [&](const std::shared_ptr<Slot>& s) {
      if (s->id != id) return false;
      s->live = false;
      return true;
    });
  }
  void Raise(Args... args) const {
    auto slots = slots_;
    for (auto& s : slots)
      if (s->live) s->handler(args...);
  }
  bool empty() const { return slots_.empty(); }
  size_t size() const { return slots_.size(); }

 private:
  struct Slot {
    int id;
    Handler handler;
    bool live;
  };
  std::vector<std::shared_ptr<Slot>> slots_;
  int next_ = 1;
};

}  // namespace eng
