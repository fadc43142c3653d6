/*
 * Moves requests from the main thread to one curl worker and brings answers back, through lists
 * guarded by mutex_. Send queues a job and wakes the worker; Work swaps the lists out, drives the
 * transfers and queues results, which FrameBegin matches by id to the waiting requests. The
 * transfers themselves belong to the worker alone and need no lock.
 */
#include "platform/net/WebClient.hpp"

#include <stdexcept>

#include "platform/net/CurlTransfer.hpp"

namespace eng {
namespace {

[[maybe_unused]] const bool registered = Engine::RegisterSubsystem([] { return std::make_unique<WebClient>(); });

}  // namespace

WebClient::WebClient() : limits(WebLimits::FromSettings()) {}

WebClient::~WebClient() {
  if (worker_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // The worker takes its transfers off the multi handle before it returns, so the handle may be
    // freed only after this join.
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
  }
  for (auto& [id, weak] : requests_)
    if (auto r = weak.lock()) r->Finish(WebResult{false, 0, "", "cancelled: the game is stopping"});
}

WebClient& WebClient::Get() {
  WebClient* c = Engine::Get().GetSubsystem<WebClient>();
  if (!c) throw std::logic_error("the engine has no web client");
  return *c;
}

std::shared_ptr<WebRequest> WebClient::Send(const std::string& url) {
  auto request = std::make_shared<WebRequest>();
  request->url = url;
  std::string why;
  if (!IsWebAddress(url, &why)) {
    request->Finish(WebResult{false, 0, "", why});
    return request;
  }
  request->client_ = this;
  request->id_ = nextId_++;
  // Held weakly: a request its caller has let go is not kept alive, and its answer is discarded in
  // FrameBegin.
  requests_[request->id_] = request;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(Job{request->id_, url, limits});
    if (!worker_.joinable()) {
      net::GlobalInit();
      // Set before the thread starts, because Work reads multi_ once at its beginning, without the
      // lock.
      multi_ = curl_multi_init();
      worker_ = std::thread([this] { Work(); });
    }
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return request;
}

void WebClient::Cancel(unsigned long id) {
  requests_.erase(id);
  {
    std::lock_guard lock(mutex_);
    cancels_.push_back(id);
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void WebClient::FrameBegin() {
  std::vector<Answer> answers;
  {
    std::lock_guard lock(mutex_);
    if (answers_.empty()) return;
    answers.swap(answers_);
  }
  for (Answer& a : answers) {
    auto it = requests_.find(a.id);
    if (it == requests_.end()) continue;  // cancelled meanwhile
    if (auto r = it->second.lock()) r->Finish(std::move(a.result));
    requests_.erase(it);
  }
}

void WebClient::Work() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::map<unsigned long, std::unique_ptr<net::CurlTransfer>> active;
  std::map<CURL*, unsigned long> ids;
  // The handle leaves the multi before erasing the entry destroys the transfer, which cleans the
  // handle up. An id no longer active is ignored, as when a cancel comes after the answer.
  auto drop = [&](unsigned long id) {
    auto it = active.find(id);
    if (it == active.end()) return;
    curl_multi_remove_handle(multi, it->second->easy());
    ids.erase(it->second->easy());
    active.erase(it);
  };
  for (;;) {
    std::vector<Job> jobs;
    std::vector<unsigned long> cancels;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      jobs.swap(jobs_);
      cancels.swap(cancels_);
    }
    std::vector<Answer> done;
    for (Job& j : jobs) {
      auto t = std::make_unique<net::CurlTransfer>(j.url, j.limits);
      if (!t->easy()) {
        done.push_back(Answer{j.id, WebResult{false, 0, "", t->setupError()}});
        continue;
      }
      curl_multi_add_handle(multi, t->easy());
      ids[t->easy()] = j.id;
      active[j.id] = std::move(t);
    }
    // Done after the new jobs, so one sent and cancelled between two rounds is added and then
    // dropped; the other order would miss it and let it run.
    for (unsigned long id : cancels) drop(id);

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      unsigned long id = ids[m->easy_handle];
      // The result is read before drop, since removing the handle invalidates the message m points
      // to.
      done.push_back(Answer{id, active[id]->Result(m->data.result)});
      drop(id);
    }
    if (!done.empty()) {
      std::lock_guard lock(mutex_);
      for (Answer& a : done) answers_.push_back(std::move(a));
    }
    // Sleeps until a socket is ready, a timeout of curl's is due, or the main thread wakes it.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  while (!active.empty()) drop(active.begin()->first);
}

}  // namespace eng
