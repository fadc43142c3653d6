/*
 * Starts FirebaseInitial in a test engine and checks what its chain of dependency check and
 * remote-config fetches leaves behind: log lines, config values and the analytics switch. A test
 * first points the service host at a source, either a file written by Serve or a loopback web
 * server, because the settings must be in place before the component starts. StartAndWait then
 * runs the chain to its end, and the results are read. The last test calls the fetch directly and
 * ends its engine while that fetch is still pending.
 */
#include "services/FirebaseInitial.hpp"

#include <gtest/gtest.h>

#include "platform/appservices/ServiceHost.hpp"
#include "platform/engine/Log.hpp"
#include "support/TestEngine.hpp"
#include "support/WorldClockServer.hpp"

namespace {

class FirebaseInitialTest : public ::testing::Test {
 protected:
  // Starts the component and waits for its whole chain on the services' thread.
  void StartAndWait() {
    eng::GameObject::Create("Firebase")->AddComponent<FirebaseInitial>();
    fx.engine->Frame(0.02f);
    // The chain runs off the frame loop, so results are read after this wait. A timeout fails the
    // test but returns from this helper alone; the test body still goes on.
    ASSERT_TRUE(host.appServices().WaitIdle(5));
  }
  void Serve(const std::string& text) {
    std::string file = fx.data.file("remote.json");
    eng::WriteFileAtomic(file, text);
    host.Configure(nlohmann::json({{"remoteConfig.source", file}}).dump());
  }
  // Leaves out entries that begin with "RemoteConfig:", the service's own messages, so the exact
  // line count and order concern the component alone.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (auto& e : log.entries())
      if (e.text.rfind("RemoteConfig:", 0) != 0) out.push_back(e.text);
    return out;
  }

  // Declared first, so the engine exists before the host is fetched and the capture begins, and
  // outlives both.
  test::EngineFixture fx;
  eng::ServiceHost& host = eng::ServiceHost::Get();
  eng::LogCapture log;
};

TEST_F(FirebaseInitialTest, AvailableServicesFetchTwiceAndTheServerValueTakesEffect) {
  Serve(R"({"RQV207_interstitials": false, "RQV207_appopen": false})");
  StartAndWait();
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "FirebaseApp is Ready");
  EXPECT_EQ(lines[1], "Remote config Activated: True");
  EXPECT_EQ(lines[2], "Fetching data...");
  EXPECT_EQ(lines[3].rfind("Remote data loaded and ready for use. Last fetch time ", 0), 0u) << lines[3];
  EXPECT_TRUE(host.appServices().analyticsCollectionEnabled());
  EXPECT_FALSE(eng::RemoteConfig().GetBool("RQV207_interstitials"));
  // The served file lacks this key, so true can come only from a registered default.
  EXPECT_TRUE(eng::RemoteConfig().GetBool("RQV207_appopen_background"));
}

TEST_F(FirebaseInitialTest, AFailingFetchKeepsTheDefaultsAndLogsTheStatus) {
  test::WorldClockServer server;
  server.Answer(test::WorldClockServer::Mode::Status, 500);
  host.Configure(nlohmann::json({{"remoteConfig.source", server.url("/remote.json")}}).dump());
  StartAndWait();
  EXPECT_TRUE(log.Contains("Remote config Activated: True")) << "a finished request reads True, failed or not";
  EXPECT_TRUE(log.Contains("FetchComplete was unsuccessful\nLastFetchStatus: Failure", eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("RemoteConfig: fetch failed: " + server.url("/remote.json") + ": HTTP status 500",
                           eng::LogLevel::Warning));
  EXPECT_TRUE(eng::RemoteConfig().GetBool("RQV207_interstitials")) << "the registered default";
}

TEST_F(FirebaseInitialTest, AnHttpSourceIsFetchedOverTheWebWithItsLimits) {
  test::WorldClockServer server;
  server.Answer(test::WorldClockServer::Mode::Body);
  server.Body(R"({"RQV207_interstitials": false})");
  host.Configure(nlohmann::json({{"remoteConfig.source", server.url("/remote.json")}}).dump());
  StartAndWait();
  EXPECT_EQ(server.requests(), 2) << "fetch-and-activate, then the fetch that bypasses the cache";
  EXPECT_FALSE(eng::RemoteConfig().GetBool("RQV207_interstitials"));

  server.Answer(test::WorldClockServer::Mode::Oversized);
  eng::IRemoteConfig& config = eng::RemoteConfig();
  bool done = false;
  // Starts false and takes IsFaulted, so true proves both that the callback ran and that the fetch
  // failed. The wait below keeps the captured local alive until then.
  config.FetchAsync(0, [&](const eng::ServiceTask& task) { done = task.IsFaulted; });
  ASSERT_TRUE(host.appServices().WaitIdle(5));
  EXPECT_TRUE(done);
  EXPECT_TRUE(log.Contains("RemoteConfig: fetch failed: " + server.url("/remote.json") + ": reply too large (over 65536 bytes)"));
}

TEST_F(FirebaseInitialTest, UnavailableDependenciesStopTheChainWithTheReason) {
  // Serve configures the host again with another key; this status is still expected to hold
  // afterwards.
  host.Configure("appServices.dependencyStatus=UnavailableUpdateRequired");
  Serve(R"({"RQV207_interstitials": true})");
  StartAndWait();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"FirebaseApp is Not to use",
                                               "Could not resolve all Firebase dependencies: UnavailableUpdateRequired"}));
  EXPECT_TRUE(log.Contains("FirebaseApp is Not to use", eng::LogLevel::Error));
  EXPECT_FALSE(host.appServices().analyticsCollectionEnabled());
  EXPECT_FALSE(eng::RemoteConfig().GetBool("RQV207_interstitials")) << "no default was registered";
}

TEST_F(FirebaseInitialTest, AFetchCutShortReportsRetrievalNotFinished) {
  host.Configure("remoteConfig.latency=0.2");
  Serve("{}");
  eng::IRemoteConfig& config = eng::RemoteConfig();
  {
    // A service that stops while the zero-expiry fetch waits.
    test::EngineFixture other;
    // The 30 s latency keeps the fetch pending when the block closes, and the 60 s timeout is too
    // long to end it first. Tearing down the inner engine is what cuts it short, and the outer
    // capture records the error.
    eng::ServiceHost::Get().Configure("remoteConfig.latency=30,remoteConfig.timeout=60");
    FirebaseInitial::FetchDataAsync(eng::RemoteConfig());
  }
  EXPECT_TRUE(log.Contains("Retrieval hasn't finished.", eng::LogLevel::Error));
  (void)config;
}

}  // namespace
