/*
 * Checks web requests against a small local server whose mode decides how it replies. A request
 * from WebGet is worked on by another thread and its answer is handed over only when the engine
 * runs a frame, so the tests pump frames until isDone and then read the outcome. FetchNow instead
 * blocks its caller until a result, a timeout or a raised cancel flag. Reply mode and timeouts are
 * set before a request starts.
 */
#include "platform/net/WebClient.hpp"

#include <gtest/gtest.h>

#include "support/TestEngine.hpp"
#include "support/WorldClockServer.hpp"

namespace {

using Mode = test::WorldClockServer::Mode;

class WebClientTest : public ::testing::Test {
 protected:
  WebClientTest() { test::WebTimeouts(0.5); }
  // Runs frames until the request is done (10 s at most, for a loaded machine).
  void Await(const eng::WebRequest& r) {
    // The deadline uses the real clock, not frame time, and passing it is silent: callers have to
    // check the request themselves.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!r.isDone && std::chrono::steady_clock::now() < until) {
      fx.engine->Frame(0.02f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  test::EngineFixture fx;
  test::WorldClockServer server;
};

TEST_F(WebClientTest, EachFailureSaysWhatFailed) {
  struct Case {
    const char* name;
    Mode mode;
    int status;
    std::string url;  // empty: the server's
    const char* error;
  } cases[] = {
      {"status", Mode::Status, 500, "", "HTTP status 500"},
      {"sized body over the cap", Mode::Oversized, 200, "", "reply too large (over 65536 bytes)"},
      {"unsized body over the cap", Mode::OversizedUnsized, 200, "", "reply too large (over 65536 bytes)"},
      {"silence", Mode::Silent, 200, "", "timed out"},
      {"redirect loop", Mode::Redirect, 302, "", "too many redirects (over 3)"},
      {"TLS to a plain server", Mode::Time, 200, "https://127.0.0.1:" + std::to_string(server.port()) + "/", "TLS failure"},
      {"another scheme", Mode::Time, 200, "file:///etc/passwd", "not an http or https address"},
  };
  for (const Case& c : cases) {
    server.Answer(c.mode, c.status);
    test::WebTimeouts(c.mode == Mode::Silent ? 0.3 : 5);  // short for silence, long for a loaded machine
    auto r = eng::WebGet(c.url.empty() ? server.url() : c.url);
    Await(*r);
    ASSERT_TRUE(r->isDone) << c.name;
    EXPECT_FALSE(r->ok) << c.name;
    // rfind from position 0 can match only at the start, so the error must begin with the expected
    // words and may go on with detail.
    EXPECT_EQ(r->error.rfind(c.error, 0), 0u) << c.name << ": " << r->error;
    EXPECT_TRUE(r->text.empty()) << c.name;
  }
  // Once stopped, the server leaves its address with nobody listening, which must read as a
  // refusal, not as a timeout.
  server.Stop();
  auto refused = eng::WebGet(server.url());
  Await(*refused);
  EXPECT_EQ(refused->error.rfind("connection refused or unreachable", 0), 0u) << refused->error;
}

TEST_F(WebClientTest, AReplyArrivesAtTheStartOfAFrameAndACancelledOneNever) {
  server.Answer(Mode::Body);
  server.Body(R"({"datetime": "x"})");
  auto r = eng::WebGet(server.url());
  EXPECT_FALSE(r->isDone) << "answers come in a later frame, never inside the call";
  // The worker answers meanwhile, but only a frame hands it over.
  for (int i = 0; i < 100 && server.requests() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(r->isDone);
  Await(*r);
  EXPECT_TRUE(r->ok) << r->error;
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->text, R"({"datetime": "x"})");

  server.Answer(Mode::Silent);
  auto silent = eng::WebGet(server.url());
  fx.engine->RunFrames(3, 0.02f);
  silent->Cancel();
  EXPECT_TRUE(silent->isDone);
  EXPECT_EQ(silent->error, "cancelled");
  EXPECT_EQ(eng::WebClient::Get().outstanding(), 0u);
  // The constructor set 0.5 s, so after 0.7 s the worker's timeout has passed and must not replace
  // the error that Cancel left.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));  // past the timeout the worker would report
  fx.engine->RunFrames(3, 0.02f);
  EXPECT_EQ(silent->error, "cancelled");
}

TEST_F(WebClientTest, ABlockingFetchGivesUpWhenCancelled) {
  server.Answer(Mode::Silent);
  std::atomic<bool> cancel{false};
  eng::WebLimits limits;
  // Far above the 5 s bound below, so a return within that bound comes from the flag raised after
  // 0.2 s.
  limits.totalTimeout = 30;
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel = true;
  });
  auto started = std::chrono::steady_clock::now();
  eng::WebResult r = eng::FetchNow(server.url(), limits, &cancel);
  // Joined before the scope can be left: the thread refers to cancel, and destroying a joinable
  // std::thread ends the program.
  canceller.join();
  EXPECT_EQ(r.error, "cancelled");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

  server.Answer(Mode::Time);
  eng::WebResult ok = eng::FetchNow(server.url(), limits);
  EXPECT_TRUE(ok.ok) << ok.error;
  EXPECT_NE(ok.text.find("datetime"), std::string::npos);
}

}  // namespace
