/*
 * Sets up one curl GET under the caller's limits, collects its body and turns curl's outcome into
 * a WebResult. The constructor leaves either a ready handle or a null one with a reason, so
 * callers test easy() before running it. While curl runs, Write gathers the reply and Progress
 * polls the cancel flag, both reaching the object through a raw pointer; Result is called
 * afterwards.
 */
#include "platform/net/CurlTransfer.hpp"

#include <cstdio>
#include <mutex>

namespace eng::net {
namespace {

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g s", s);
  return buf;
}

bool IsTlsFailure(CURLcode code) {
  switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED: return true;
    default: return false;
  }
}

}  // namespace

// Going through call_once lets transfers built on several threads at once share a single setup,
// which each waits for.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransfer::CurlTransfer(std::string url, const WebLimits& limits, const std::atomic<bool>* cancel)
    : url_(std::move(url)), limits_(limits), cancel_(cancel) {
  std::string why;
  if (!IsWebAddress(url_, &why)) {
    setupError_ = why;
    return;
  }
  GlobalInit();
  easy_ = curl_easy_init();
  if (!easy_) {
    setupError_ = "the web client could not start a request";
    return;
  }
  // Rounds to the nearest millisecond rather than cutting: 0.0126 s gives 12.6 + 0.5 = 13.1, so
  // 13.
  auto ms = [](double s) { return long(s * 1000 + 0.5); };
  curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // With a limit of 0, redirects are not followed at all, so a 302 ends as the error "HTTP status
  // 302" rather than as too many redirects.
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, limits_.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, long(limits_.maxRedirects));
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, ms(limits_.connectTimeout));
  curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, ms(limits_.totalTimeout));
  // Stops a reply whose announced length is over the cap, before its body is read.
  curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits_.maxBytes));
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarm signals for timeouts
  curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Stuntway/" STUNTWAY_VERSION);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::Write);
  // curl keeps this address and that of errorBuffer_, so the object must stay where it is until
  // the handle is cleaned up.
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  if (cancel_) {
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::Progress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    // curl leaves progress calls off by default; without this line the cancel flag would never be
    // read.
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
  }
}

CurlTransfer::~CurlTransfer() {
  if (easy_) curl_easy_cleanup(easy_);
}

size_t CurlTransfer::Write(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<CurlTransfer*>(self);
  size_t n = size * count;
  // A reply without a length (or lying about it) is cut here, before it is kept.
  if (t->body_.size() + n > size_t(t->limits_.maxBytes)) {
    // Taking fewer bytes than offered makes curl stop with a general write error, so this flag
    // lets Result name the real cause. A cap of 65536 with 65000 held accepts 536 more and refuses
    // 537.
    t->tooLarge_ = true;
    return 0;
  }
  t->body_.append(data, n);
  return n;
}

int CurlTransfer::Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<CurlTransfer*>(self);
  return t->cancel_ && t->cancel_->load() ? 1 : 0;
}

WebResult CurlTransfer::Result(CURLcode code) const {
  WebResult r;
  // Read for failures too, so a transfer that broke off after its headers still reports their
  // status.
  if (easy_) curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &r.status);
  std::string detail = errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(code));
  if (code == CURLE_OK) {
    if (r.status >= 200 && r.status < 300) {
      r.ok = true;
      r.text = body_;
    } else {
      r.error = "HTTP status " + std::to_string(r.status);
    }
    return r;
  }
  if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED)
    r.error = "reply too large (over " + std::to_string(limits_.maxBytes) + " bytes)";
  else if (code == CURLE_OPERATION_TIMEDOUT)
    r.error = "timed out (" + detail + "; limits " + Seconds(limits_.connectTimeout) + " to connect, " +
              Seconds(limits_.totalTimeout) + " in all)";
  else if (code == CURLE_COULDNT_CONNECT)
    r.error = "connection refused or unreachable (" + detail + ")";
  else if (code == CURLE_COULDNT_RESOLVE_HOST)
    r.error = "host not found (" + detail + ")";
  else if (IsTlsFailure(code))
    r.error = "TLS failure (" + detail + ")";
  else if (code == CURLE_TOO_MANY_REDIRECTS)
    r.error = "too many redirects (over " + std::to_string(limits_.maxRedirects) + ")";
  else if (code == CURLE_UNSUPPORTED_PROTOCOL)
    r.error = "not an http or https address (" + detail + ")";
  else if (code == CURLE_ABORTED_BY_CALLBACK)
    r.error = "cancelled";
  else
    r.error = detail;
  r.ok = false;
  return r;
}

}  // namespace eng::net
