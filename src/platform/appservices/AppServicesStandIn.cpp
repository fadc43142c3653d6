/*
 * Runs service requests one after another on a single worker thread. Post queues a job and Work
 * takes it out, releasing the mutex while the job runs so that callbacks can call back into the
 * service. Configuration values move in two steps: Fetch fills fetched_, and Activate copies it to
 * active_, which GetBool reads before the defaults. On shutdown the queue is still emptied, with
 * each remaining job told that it was stopped.
 */
#include "platform/appservices/AppServicesStandIn.hpp"

#include <chrono>
#include <cstdio>

#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "platform/net/WebRequest.hpp"

namespace eng {
namespace {

using json = nlohmann::json;
using Seconds = std::chrono::duration<double>;

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The source's values, or the reason it has none.
struct Read {
  std::map<std::string, json> values;
  std::string error;
};

// An http(s) source is fetched with the web client's limits (its total time capped by the
// service's timeout); a file source is read from disk.
Read ReadSource(const std::string& source, const WebLimits& limits, const std::atomic<bool>& stopping) {
  // Each failure returns with error filled in and no values; Fetch tells success by the empty
  // error.
  Read r;
  if (source.empty()) {
    r.error = "no remote-configuration source is set (--remote-config)";
    return r;
  }
  std::optional<std::string> text;
  if (StartsWith(source, "http://") || StartsWith(source, "https://")) {
    WebResult reply = FetchNow(source, limits, &stopping);
    if (!reply.ok) {
      r.error = source + ": " + reply.error;
      return r;
    }
    text = std::move(reply.text);
  } else {
    text = ReadFile(source);
  }
  if (!text) {
    r.error = "cannot read " + source;
    return r;
  }
  // With exceptions turned off, bad text gives a discarded value. A throw here would leave the
  // worker's thread function and end the program.
  json doc = json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    r.error = source + " is not JSON";
    return r;
  }
  if (!doc.is_object()) {
    r.error = source + " is not an object of keys and values";
    return r;
  }
  for (auto& [key, value] : doc.items()) {
    // The library counts null as primitive, so it is excluded separately. One unusable key is
    // skipped without failing the whole source.
    if (value.is_primitive() && !value.is_null()) r.values[key] = value;
    else Log::Warning("RemoteConfig: " + source + ": '" + key + "' is not a bool, number or text; skipped");
  }
  return r;
}

// Numbers are true unless zero, but text is true only for the words listed: the number 2 is true
// and the text "2" is false.
bool AsBool(const json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (!v.is_string()) return false;
  std::string s = v.get<std::string>();
  // tolower is undefined for negative values, which a plain char may hold, hence the cast.
  for (char& c : s) c = char(std::tolower((unsigned char)c));
  return s == "true" || s == "1" || s == "yes" || s == "y" || s == "on";
}

}  // namespace

AppServicesStandIn::AppServicesStandIn(const AdsSimulation& sim) { Configure(sim); }

AppServicesStandIn::~AppServicesStandIn() {
  {
    // Set under the lock so that the worker cannot miss it between testing its condition and going
    // to sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // A separate atomic, because a web fetch watches it while not holding the lock.
  aborting_ = true;
  wake_.notify_all();
  // Must come after the lock is released, since the worker needs it to finish. Without any request
  // there is no thread to join.
  if (worker_.joinable()) worker_.join();
}

void AppServicesStandIn::Configure(const AdsSimulation& sim) {
  std::lock_guard lock(mutex_);
  status_ = sim.appServices.dependencyStatus;
  source_ = sim.remoteConfig.source;
  latency_ = sim.remoteConfig.latency;
  timeout_ = sim.remoteConfig.timeout;
  web_ = WebLimits::FromSettings();
}

void AppServicesStandIn::Post(Job job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
  // The thread starts with the first request; it blocks on the mutex until Post returns.
  if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  wake_.notify_all();
}

void AppServicesStandIn::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Raised under the same lock as the removal from the queue, so idle() cannot report true
    // between the two.
    ++running_;
    bool stopped = stopping_;
    lock.unlock();
    job(stopped);
    lock.lock();
    --running_;
    idle_.notify_all();
  }
}

bool AppServicesStandIn::idle() const {
  std::lock_guard lock(mutex_);
  return jobs_.empty() && running_ == 0;
}

bool AppServicesStandIn::WaitIdle(double seconds) const {
  std::unique_lock lock(mutex_);
  // A callback must not wait here: its own job counts as running, so the wait would last the full
  // time.
  return idle_.wait_for(lock, Seconds(seconds), [this] { return jobs_.empty() && running_ == 0; });
}

void AppServicesStandIn::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  Post([this, done = std::move(done)](bool stopped) {
    if (stopped) return;
    DependencyStatus status;
    {
      std::lock_guard lock(mutex_);
      status = status_;
    }
    // Called without the lock, which is not recursive; a callback that read a value would
    // otherwise deadlock.
    done(status);
  });
}

void AppServicesStandIn::SetDefaultsAsync(std::map<std::string, json> defaults) {
  Post([this, defaults = std::move(defaults)](bool) {
    std::lock_guard lock(mutex_);
    // Merges into the earlier defaults: a repeated key is replaced and the others stay.
    for (auto& [k, v] : defaults) defaults_[k] = v;
  });
}

ServiceTask AppServicesStandIn::Fetch(double cacheExpirationSeconds) {
  std::unique_lock lock(mutex_);
  double now = clock_;
  // Within the expiration the last success counts as the answer: fetched at 100 s with 43200 s
  // allowed, nothing is read again before 43300 s. A negative lastSuccess_ means there was none
  // yet.
  if (lastSuccess_ >= 0 && now - lastSuccess_ < cacheExpirationSeconds) return ServiceTask{true, false, ""};
  info_.lastFetchStatus = LastFetchStatus::Pending;
  // Copied because the lock is released below, and Configure may change the settings meanwhile.
  std::string source = source_;
  double latency = latency_, timeout = timeout_;
  WebLimits web = web_;
  // The web request gets what the latency leaves of the timeout: latency 2 and timeout 10 allow at
  // most 8 seconds. The floor keeps the limit above zero.
  web.totalTimeout = std::min(web.totalTimeout, std::max(timeout - std::min(latency, timeout), 0.001));
  web.connectTimeout = std::min(web.connectTimeout, web.totalTimeout);
  // The answer takes `latency`; the service gives up at `timeout`, or when it stops.
  if (wake_.wait_for(lock, Seconds(std::min(latency, timeout)), [this] { return stopping_; }))
    return ServiceTask{false, false, "the service stopped"};
  std::string error;
  Read read;
  if (latency > timeout) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "the source did not answer within %g s", timeout);
    error = buf;
  } else {
    // Released for the slow read, so that GetBool and Post do not wait for it.
    lock.unlock();
    read = ReadSource(source, web, aborting_);
    error = read.error;
    lock.lock();
  }
  if (!error.empty()) {
    // The fetched and active values and lastSuccess_ stay as they were, so earlier values remain
    // readable after a failure.
    info_.lastFetchStatus = LastFetchStatus::Failure;
    lock.unlock();
    Log::Warning("RemoteConfig: fetch failed: " + error);
    return ServiceTask{true, true, error};
  }
  // Replaces the whole set, so a key gone from the source also disappears at the next activation.
  fetched_ = std::move(read.values);
  fetchedNew_ = true;
  lastSuccess_ = clock_;
  info_ = ConfigInfo{LastFetchStatus::Success, lastSuccess_};
  size_t n = fetched_.size();
  lock.unlock();
  Log::Info("RemoteConfig: fetched " + std::to_string(n) + " values from " + source);
  return ServiceTask{true, false, ""};
}

bool AppServicesStandIn::Activate() {
  std::lock_guard lock(mutex_);
  if (!fetchedNew_) return false;
  active_ = fetched_;
  fetchedNew_ = false;
  return true;
}

void AppServicesStandIn::FetchAndActivateAsync(std::function<void(const ServiceTask&, bool)> done) {
  Post([this, done = std::move(done)](bool stopped) {
    if (stopped) return done(ServiceTask{false, false, "the service stopped"}, false);
    ServiceTask task = Fetch(kDefaultCacheExpiration);
    // An answer from the cache also gets here, and can activate values that an earlier FetchAsync
    // left waiting.
    bool activated = task.IsCompleted && !task.IsFaulted && Activate();
    done(task, activated);
  });
}

void AppServicesStandIn::FetchAsync(double cacheExpirationSeconds, std::function<void(const ServiceTask&)> done) {
  Post([this, cacheExpirationSeconds, done = std::move(done)](bool stopped) {
    done(stopped ? ServiceTask{false, false, "the service stopped"} : Fetch(cacheExpirationSeconds));
  });
}

void AppServicesStandIn::ActivateAsync(std::function<void(const ServiceTask&, bool)> done) {
  Post([this, done = std::move(done)](bool stopped) {
    if (stopped) return done(ServiceTask{false, false, "the service stopped"}, false);
    done(ServiceTask{true, false, ""}, Activate());
  });
}

ConfigInfo AppServicesStandIn::Info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

bool AppServicesStandIn::GetBool(const std::string& key) const {
  std::lock_guard lock(mutex_);
  // An active value wins even when it converts to false; the default is used only if the key is
  // absent.
  if (auto it = active_.find(key); it != active_.end()) return AsBool(it->second);
  if (auto it = defaults_.find(key); it != defaults_.end()) return AsBool(it->second);
  return false;
}

}  // namespace eng
