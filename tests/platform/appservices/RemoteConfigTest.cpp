/*
 * Takes remote configuration values through fetching, activation and reading, with a JSON file or
 * a local HTTP server as the source. Requests run on a service thread and report through
 * callbacks, so the fixture's helpers wait until the service is idle before a test looks at
 * results. Fetched values stay apart from the active ones until an activation, and defaults answer
 * for keys without an active value. The source, latency and timeout are set through the host, as
 * JSON text or as key=value pairs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/appservices/ServiceHost.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "support/TestEngine.hpp"
#include "support/WorldClockServer.hpp"

namespace {

using eng::LastFetchStatus;
using eng::ServiceTask;

class RemoteConfigTest : public ::testing::Test {
 protected:
  void Source(const std::string& text) { eng::WriteFileAtomic(file, text); }
  void Use(const std::string& source) {
    // Building the JSON with the library escapes whatever the path contains. Configure returns an
    // error text, and an empty one means the setting was accepted.
    ASSERT_EQ(host.Configure(nlohmann::json({{"remoteConfig.source", source}}).dump()), "");
  }
  void Idle() { ASSERT_TRUE(rc.WaitIdle(5)); }
  ServiceTask FetchAndWait(double expiration = 0) {
    ServiceTask out;
    // The callback writes to a local of this function, so the wait has to come before the return.
    // An expiration of 0 makes the service ask the source again instead of using its cache.
    rc.FetchAsync(expiration, [&out](const ServiceTask& t) { out = t; });
    Idle();
    return out;
  }
  void ActivateAndWait() {
    rc.ActivateAsync([](const ServiceTask&, bool) {});
    Idle();
  }

  // Members are built in declaration order: fx must come before file, which takes its path from
  // fx's data folder, and rc must follow host.
  test::EngineFixture fx;
  eng::ServiceHost& host = eng::ServiceHost::Get();
  eng::AppServicesStandIn& rc = host.appServices();
  std::string file = fx.data.file("remote.json");
};

TEST_F(RemoteConfigTest, FetchedValuesTakeEffectOnlyOnceActivated) {
  EXPECT_FALSE(rc.GetBool("RQV207_interstitials")) << "no value and no default";
  // "flag" defaults to false, so its true at the end can only come from the fetched "yes".
  rc.SetDefaultsAsync({{"RQV207_interstitials", true}, {"flag", false}});
  Idle();
  EXPECT_TRUE(rc.GetBool("RQV207_interstitials"));
  Source(R"({"RQV207_interstitials": false, "flag": "yes", "n": 0})");
  Use(file);
  ServiceTask t = FetchAndWait();
  EXPECT_TRUE(t.IsCompleted);
  EXPECT_FALSE(t.IsFaulted);
  EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_TRUE(rc.GetBool("RQV207_interstitials")) << "fetched is not active yet";
  ActivateAndWait();
  EXPECT_FALSE(rc.GetBool("RQV207_interstitials"));
  EXPECT_TRUE(rc.GetBool("flag"));
  EXPECT_FALSE(rc.GetBool("n"));
}

TEST_F(RemoteConfigTest, ABadSourceFailsTheFetchAndKeepsTheActiveValues) {
  Source(R"({"RQV207_interstitials": false})");
  Use(file);
  FetchAndWait();
  ActivateAndWait();
  ASSERT_FALSE(rc.GetBool("RQV207_interstitials"));
  std::string notJson = fx.data.file("broken.json"), list = fx.data.file("list.json");
  test::WorldClockServer server;
  server.Answer(test::WorldClockServer::Mode::Status, 404);
  eng::WriteFileAtomic(notJson, "{\"RQV207_interstitials\": tru");
  eng::WriteFileAtomic(list, "[true]");
  // An empty settings string means the case needs nothing beyond its source. The last case uses
  // the valid file, so only the 0.3 s latency against the 0.05 s timeout can make it fail.
  struct Case {
    std::string source, settings, reason;
  } cases[] = {
      {fx.data.file("missing.json"), "", "cannot read " + fx.data.file("missing.json")},
      {notJson, "", notJson + " is not JSON"},
      {list, "", list + " is not an object of keys and values"},
      {server.url("/app.json"), "", server.url("/app.json") + ": HTTP status 404"},
      {"", "", "no remote-configuration source is set (--remote-config)"},
      {file, "remoteConfig.latency=0.3,remoteConfig.timeout=0.05", "the source did not answer within 0.05 s"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier case's warning from satisfying this one.
    eng::LogCapture log;
    Use(c.source);
    if (!c.settings.empty()) host.Configure(c.settings);
    ServiceTask t = FetchAndWait();
    EXPECT_TRUE(t.IsFaulted) << c.source;
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Failure) << c.source;
    EXPECT_TRUE(log.Contains("RemoteConfig: fetch failed: " + c.reason, eng::LogLevel::Warning)) << c.source;
    ActivateAndWait();
    EXPECT_FALSE(rc.GetBool("RQV207_interstitials")) << "the earlier values stay active: " << c.source;
  }
}

TEST_F(RemoteConfigTest, FetchAndActivateKeepsWithinItsCacheWhileAZeroExpiryFetchAsksAgain) {
  Source(R"({"k": true})");
  Use(file);
  // Both start as the opposite of what is expected, so a callback that never runs fails the test.
  bool first = false, second = true;
  rc.FetchAndActivateAsync([&](const ServiceTask&, bool activated) { first = activated; });
  Idle();
  EXPECT_TRUE(first);
  EXPECT_TRUE(rc.GetBool("k"));
  Source(R"({"k": false})");
  rc.FetchAndActivateAsync([&](const ServiceTask&, bool activated) { second = activated; });
  Idle();
  EXPECT_FALSE(second) << "served from the cache: nothing new to activate";
  EXPECT_TRUE(rc.GetBool("k"));
  // The file has said false since before the second call, but only this fetch, which accepts no
  // cached answer, brings that in.
  FetchAndWait(0);
  ActivateAndWait();
  EXPECT_FALSE(rc.GetBool("k"));
}

TEST_F(RemoteConfigTest, CallbacksRunOnTheServiceThreadWithoutBlockingTheMainThread) {
  Source(R"({"k": true})");
  Use(file);
  host.Configure("remoteConfig.latency=0.3");
  // where needs no lock: the callback writes it before setting done, and the test reads it after
  // seeing done, which orders the two threads.
  std::atomic<bool> done{false};
  std::thread::id where;
  auto main = std::this_thread::get_id();
  auto start = std::chrono::steady_clock::now();
  rc.FetchAsync(0, [&](const ServiceTask&) {
    where = std::this_thread::get_id();
    done = true;
  });
  EXPECT_FALSE(rc.GetBool("k"));  // reading while the fetch waits does not block
  // The limit of 200 ms lies below the 300 ms latency, so a read that waited for the fetch would
  // exceed it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  Idle();
  EXPECT_TRUE(done);
  EXPECT_NE(where, main);
}

TEST(RemoteConfigStopTest, ARequestCutShortByShutdownCompletesAsNotFinished) {
  // These live outside the block because the callback may run as late as the fixture's teardown.
  ServiceTask seen{true, false, ""};
  bool called = false;
  {
    test::EngineFixture fx;
    eng::ServiceHost& host = eng::ServiceHost::Get();
    host.Configure("remoteConfig.latency=30,remoteConfig.timeout=60");
    host.appServices().FetchAsync(0, [](const ServiceTask&) {});  // occupies the worker
    // With the worker held for 30 s by the first request, this one is still waiting when the block
    // ends. Its callback must be called all the same, with IsCompleted false.
    host.appServices().FetchAsync(0, [&](const ServiceTask& t) {
      seen = t;
      called = true;
    });
  }
  EXPECT_TRUE(called);
  EXPECT_FALSE(seen.IsCompleted);
}

}  // namespace
