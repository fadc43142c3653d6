#pragma once
// A web GET: the reply's text or an error that says what failed. Safe by default: http and
// https only (redirects too), TLS certificate and host checks on, connect and total timeouts, a
// cap on the reply size, few redirects.
//
// In game code a request goes through the engine's web client (WebClient.hpp), which runs it off
// the main thread and fills in the answer at the start of a frame:
//   auto request = eng::WebGet(url);
//   eng::WebRequest* r = request.get();
//   co_await eng::WaitUntil([r] { return r->isDone; });
//   if (r->ok) ... r->text ... else ... r->error ...
// FetchNow runs one request on the calling thread, for services that have a worker of their own.
#include <atomic>
#include <memory>
#include <string>

namespace eng {

struct WebLimits {
  double connectTimeout = 3;  // seconds to open the connection (TLS handshake included)
  double totalTimeout = 5;    // seconds for the whole request
  long maxBytes = 64 * 1024;  // a longer reply fails as too large
  int maxRedirects = 3;

  // "settings/Web.json" under the assets, over these defaults; a bad value is logged and skipped.
  static WebLimits FromSettings();
};

struct WebResult {
  bool ok = false;
  long status = 0;    // the HTTP status, 0 when none came
  std::string text;   // the reply's body when ok
  std::string error;  // what failed, when not ok
};

// Whether `url` is an http or https address; `why` gets the reason when not.
bool IsWebAddress(const std::string& url, std::string* why = nullptr);

// Runs the request on this thread; it gives up early (as cancelled) once `cancel` reads true.
WebResult FetchNow(const std::string& url, const WebLimits& limits, const std::atomic<bool>* cancel = nullptr);

// One GET through the web client. Touched on the main thread only: the client fills it in at the
// start of a frame.
class WebRequest {
 public:
  std::string url;
  bool isDone = false;
  bool ok = false;
  long status = 0;
  std::string text;
  std::string error;

  // Stops the request; it is done at once with the error "cancelled". Nothing after a finish.
  void Cancel();

 private:
  friend class WebClient;
  void Finish(WebResult result);
  class WebClient* client_ = nullptr;
  unsigned long id_ = 0;
};

// A GET through the running engine's web client.
std::shared_ptr<WebRequest> WebGet(const std::string& url);

}  // namespace eng
