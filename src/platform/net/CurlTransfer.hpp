#pragma once
// One libcurl transfer with the web GET's safety settings, shared by the blocking fetch and the
// web client's worker. Internal to the net layer.
#include <curl/curl.h>

#include <atomic>
#include <string>

#include "platform/net/WebRequest.hpp"

namespace eng::net {

// Once per process, before any handle is made.
void GlobalInit();

class CurlTransfer {
 public:
  CurlTransfer(std::string url, const WebLimits& limits, const std::atomic<bool>* cancel = nullptr);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // The handle, set up; null (with `setupError`) when the address is refused or curl failed.
  CURL* easy() const { return easy_; }
  const std::string& setupError() const { return setupError_; }
  // The answer once curl has finished the transfer with `code`.
  WebResult Result(CURLcode code) const;

 private:
  static size_t Write(char* data, size_t size, size_t count, void* self);
  static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

  std::string url_;
  WebLimits limits_;
  const std::atomic<bool>* cancel_;
  CURL* easy_ = nullptr;
  std::string body_;
  bool tooLarge_ = false;
  std::string setupError_;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace eng::net
