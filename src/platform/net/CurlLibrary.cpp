// The game's calls into libcurl, forwarded to the library once it is opened on the first web
// request: it brings some thirty libraries of its own (TLS, Kerberos, LDAP, SSH), which a run
// that asks nothing of the web never loads. Without the library, every call fails as curl's
// own calls fail.
#include <curl/curl.h>

#include <chrono>
#include <cstdarg>
#include <thread>

#include "platform/engine/SharedLibrary.hpp"

namespace {

eng::SharedLibrary& Curl() {
  static eng::SharedLibrary library("libcurl.so.4");
  return library;
}

}  // namespace

// curl's variadic calls take an enum before their "..." (as curl's own definitions read them),
// which clang flags for va_start.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif

extern "C" {

CURLcode curl_global_init(long flags) {
  ENG_LIBRARY_FUNCTION(Curl(), curl_global_init);
  return real ? real(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
  ENG_LIBRARY_FUNCTION(Curl(), curl_easy_init);
  return real ? real() : nullptr;
}

void curl_easy_cleanup(CURL* curl) {
  ENG_LIBRARY_FUNCTION(Curl(), curl_easy_cleanup);
  if (real) real(curl);
}

CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  ENG_LIBRARY_FUNCTION(Curl(), curl_easy_setopt);
  if (!real) return CURLE_FAILED_INIT;
  // The option's number says the type of its value.
  va_list args;
  va_start(args, option);
  CURLcode code;
  if (option < CURLOPTTYPE_OBJECTPOINT) code = real(curl, option, va_arg(args, long));
  else if (option < CURLOPTTYPE_FUNCTIONPOINT) code = real(curl, option, va_arg(args, void*));
  else if (option < CURLOPTTYPE_OFF_T) code = real(curl, option, va_arg(args, void (*)()));
  else if (option < CURLOPTTYPE_BLOB) code = real(curl, option, va_arg(args, curl_off_t));
  else code = real(curl, option, va_arg(args, void*));
  va_end(args);
  return code;
}

CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  ENG_LIBRARY_FUNCTION(Curl(), curl_easy_getinfo);
  if (!real) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, info);
  CURLcode code = real(curl, info, va_arg(args, void*));  // always where to put the answer
  va_end(args);
  return code;
}

CURLcode curl_easy_perform(CURL* curl) {
  ENG_LIBRARY_FUNCTION(Curl(), curl_easy_perform);
  return real ? real(curl) : CURLE_FAILED_INIT;
}

const char* curl_easy_strerror(CURLcode code) {
  ENG_LIBRARY_FUNCTION(Curl(), curl_easy_strerror);
  return real ? real(code) : "the web library (libcurl) is missing";
}

CURLM* curl_multi_init() {
  ENG_LIBRARY_FUNCTION(Curl(), curl_multi_init);
  return real ? real() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
  ENG_LIBRARY_FUNCTION(Curl(), curl_multi_cleanup);
  return real ? real(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
  ENG_LIBRARY_FUNCTION(Curl(), curl_multi_add_handle);
  return real ? real(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl) {
  ENG_LIBRARY_FUNCTION(Curl(), curl_multi_remove_handle);
  return real ? real(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  ENG_LIBRARY_FUNCTION(Curl(), curl_multi_perform);
  return real ? real(multi, running) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd* extra, unsigned int extraCount, int timeoutMs, int* count) {
  ENG_LIBRARY_FUNCTION(Curl(), curl_multi_poll);
  if (real) return real(multi, extra, extraCount, timeoutMs, count);
  // The web client's worker waits here between rounds: without the library it still waits.
  std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
  return CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
  ENG_LIBRARY_FUNCTION(Curl(), curl_multi_wakeup);
  return real ? real(multi) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
  ENG_LIBRARY_FUNCTION(Curl(), curl_multi_info_read);
  return real ? real(multi, left) : nullptr;
}

}  // extern "C"

#ifdef __clang__
#pragma clang diagnostic pop
#endif
