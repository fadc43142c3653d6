#pragma once
// The engine's web client: runs web GETs on one worker thread (curl's multi interface, so many
// requests share it) and hands each answer to its request at the start of a frame, on the main
// thread. A frame only swaps a list under a lock: a slow or silent server never holds it up.
// The worker starts with the first request; the client cancels what is still running when the
// engine stops.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/net/WebRequest.hpp"

namespace eng {

class WebClient final : public Subsystem {
 public:
  WebClient();
  ~WebClient() override;

  // The client of the running engine.
  static WebClient& Get();

  // Limits of the requests sent from now on (from "settings/Web.json"; tests shorten them).
  WebLimits limits;

  // Starts a GET; the request is done in a later frame. An address that is not http(s) is
  // refused at once (done, with the reason).
  std::shared_ptr<WebRequest> Send(const std::string& url);
  // Requests sent and not yet answered.
  size_t outstanding() const { return requests_.size(); }

  void FrameBegin() override;

 private:
  friend class WebRequest;
  void Cancel(unsigned long id);
  void Work();

  struct Job {
    unsigned long id;
    std::string url;
    WebLimits limits;
  };
  struct Answer {
    unsigned long id;
    WebResult result;
  };

  // Main thread only.
  std::map<unsigned long, std::weak_ptr<WebRequest>> requests_;
  unsigned long nextId_ = 1;

  // Shared with the worker, under the lock.
  std::mutex mutex_;
  std::vector<Job> jobs_;
  std::vector<unsigned long> cancels_;
  std::vector<Answer> answers_;
  bool stopping_ = false;
  void* multi_ = nullptr;  // the worker's curl multi handle; woken through it
  std::thread worker_;
};

}  // namespace eng
