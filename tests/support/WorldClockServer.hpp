#pragma once
// A world-time server for tests, on 127.0.0.1 at a free port, answering every GET as told: the
// time (shifted by some hours), an HTTP status, silence, garbage, an oversized body or a
// redirect to itself. Stop() closes the port, so later requests are refused.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <date/date.h>

#include "platform/net/WebClient.hpp"

namespace test {

// Connect and total timeouts of the running engine's web requests from now on.
inline void WebTimeouts(double seconds) {
  eng::WebClient::Get().limits.connectTimeout = seconds;
  eng::WebClient::Get().limits.totalTimeout = seconds;
}

class WorldClockServer {
 public:
  enum class Mode { Time, Status, Silent, Garbage, Oversized, OversizedUnsized, Redirect, Body };

  WorldClockServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listener_, 16);
    socklen_t len = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~WorldClockServer() { Stop(); }

  std::string url(const std::string& path = "/api/time") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

  void Answer(Mode mode, int status = 200) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
    status_ = status;
  }
  // The time answered is the device's plus `hours`.
  void Shift(double hours) {
    std::lock_guard lock(mutex_);
    shiftHours_ = hours;
  }
  // Mode::Body answers this text as it is.
  void Body(std::string body) {
    std::lock_guard lock(mutex_);
    body_ = std::move(body);
  }
  int requests() const { return requests_; }

  // The time text a Mode::Time reply carries now.
  std::string TimeText() const {
    double shift;
    {
      std::lock_guard lock(mutex_);
      shift = shiftHours_;
    }
    auto t = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()) +
             std::chrono::microseconds(std::int64_t(shift * 3600e6));
    return date::format("%Y-%m-%dT%H:%M:%S", t) + "+00:00";
  }

  void Stop() {
    if (!thread_.joinable()) return;
    stop_ = true;
    thread_.join();
    ::close(listener_);
    for (int fd : held_) ::close(fd);
    held_.clear();
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      if (!ReadRequest(fd)) {
        ::close(fd);
        continue;
      }
      ++requests_;
      Mode mode;
      int status;
      std::string body;
      {
        std::lock_guard lock(mutex_);
        mode = mode_;
        status = status_;
        body = body_;
      }
      if (mode == Mode::Silent) {
        held_.push_back(fd);  // never answered; closed at Stop()
        continue;
      }
      Reply(fd, mode, status, body);
      ::close(fd);
    }
  }

  // Reads up to the end of the request's head (1 s at most).
  static bool ReadRequest(int fd) {
    std::string head;
    char buf[1024];
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (head.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) return false;
      head.append(buf, size_t(n));
      if (head[0] == 0x16) return false;  // a TLS handshake: hung up on, as a plain server would
    }
    return head.find("\r\n\r\n") != std::string::npos;
  }

  void Reply(int fd, Mode mode, int status, const std::string& custom) {
    std::string body, extra;
    bool sized = true;
    switch (mode) {
      case Mode::Time:
        body = "{\"utcOffset\": \"+00:00\", \"datetime\": \"" + TimeText() + "\", \"dayOfTheWeek\": \"Wednesday\"}";
        break;
      case Mode::Status: body = "{\"error\": \"server error\"}"; break;
      case Mode::Garbage: body = "<html>502 upstream gone</html>"; break;
      case Mode::Oversized: body = "{\"datetime\": \"" + std::string(100000, '9') + "\"}"; break;
      case Mode::OversizedUnsized:
        body = "{\"datetime\": \"" + std::string(100000, '9') + "\"}";
        sized = false;
        break;
      case Mode::Redirect:
        status = 302;
        extra = "Location: " + url() + "\r\n";
        break;
      case Mode::Body: body = custom; break;
      case Mode::Silent: break;
    }
    if (mode != Mode::Status && mode != Mode::Redirect) status = 200;
    std::string head = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\n" + extra +
                       (sized ? "Content-Length: " + std::to_string(body.size()) + "\r\n" : std::string()) +
                       "Connection: close\r\n\r\n";
    std::string all = head + body;
    size_t sent = 0;
    while (sent < all.size()) {
      ssize_t n = ::send(fd, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += size_t(n);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  Mode mode_ = Mode::Time;
  int status_ = 200;
  double shiftHours_ = 0;
  std::string body_;
  std::vector<int> held_;
};

}  // namespace test
