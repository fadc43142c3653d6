/*
 * Reads the limits, checks addresses and gives a GET two ways to run: FetchNow blocks the calling
 * thread, while WebGet hands it to the engine's client. There the request object is a holder for
 * the answer, completed through Finish by either the client or Cancel.
 */
#include "platform/net/WebRequest.hpp"

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "platform/net/CurlTransfer.hpp"
#include "platform/net/WebClient.hpp"

namespace eng {

WebLimits WebLimits::FromSettings() {
  WebLimits limits;
  std::string file = Paths::Join(Paths::Assets(), "settings/Web.json");
  auto text = ReadFile(file);
  if (!text) return limits;
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    Log::Error(file + ": not a JSON object; the web client keeps its default limits");
    return limits;
  }
  // Each key stands alone: a connectTimeout of 0 is logged and leaves 3 s, while a totalTimeout of
  // 2.5 beside it is still taken.
  auto seconds = [&](const char* key, double& out) {
    if (!doc.contains(key)) return;
    const auto& v = doc[key];
    if (v.is_number() && v.get<double>() > 0 && v.get<double>() <= 120) out = v.get<double>();
    else Log::Error(file + ": '" + key + "' must be seconds above 0, at most 120; got " + v.dump());
  };
  seconds("connectTimeout", limits.connectTimeout);
  seconds("totalTimeout", limits.totalTimeout);
  if (doc.contains("maxBytes")) {
    const auto& v = doc["maxBytes"];
    // The range is checked as long long, before narrowing. A number written with a fraction, such
    // as 65536.0, is not an integer to the JSON library and is refused.
    if (v.is_number_integer() && v.get<long long>() > 0 && v.get<long long>() <= 16 * 1024 * 1024)
      limits.maxBytes = v.get<long>();
    else Log::Error(file + ": 'maxBytes' must be a whole number from 1 to 16777216; got " + v.dump());
  }
  if (doc.contains("maxRedirects")) {
    const auto& v = doc["maxRedirects"];
    if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 10)
      limits.maxRedirects = v.get<int>();
    else Log::Error(file + ": 'maxRedirects' must be a whole number from 0 to 10; got " + v.dump());
  }
  return limits;
}

bool IsWebAddress(const std::string& url, std::string* why) {
  auto scheme = url.substr(0, url.find("://"));
  for (char& c : scheme) c = char(std::tolower((unsigned char)c));
  bool ok = url.find("://") != std::string::npos && (scheme == "http" || scheme == "https") &&
            url.size() > scheme.size() + 3;
  if (!ok && why) *why = "not an http or https address: '" + url + "'";
  return ok;
}

WebResult FetchNow(const std::string& url, const WebLimits& limits, const std::atomic<bool>* cancel) {
  net::CurlTransfer t(url, limits, cancel);
  if (!t.easy()) return WebResult{false, 0, "", t.setupError()};
  return t.Result(curl_easy_perform(t.easy()));
}

void WebRequest::Cancel() {
  if (isDone) return;
  // The client is told first, while client_ is still set: Finish clears it.
  if (client_) client_->Cancel(id_);
  Finish(WebResult{false, 0, "", "cancelled"});
}

void WebRequest::Finish(WebResult result) {
  isDone = true;
  ok = result.ok;
  status = result.status;
  text = std::move(result.text);
  error = std::move(result.error);
  client_ = nullptr;
}

std::shared_ptr<WebRequest> WebGet(const std::string& url) { return WebClient::Get().Send(url); }

}  // namespace eng
