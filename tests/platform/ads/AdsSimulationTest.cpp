/*
 * Checks how the ad simulation's settings are read from text, from a JSON document and from the
 * shipped file. Apply takes a comma-separated list of path=value or a JSON object keyed by path,
 * and returns an empty string or a message that tells the fault. ApplyDocument takes nested
 * sections instead, carries on past bad entries and logs each as an error under the document's
 * name. The last test starts a whole engine and reads the settings its service host ended up with.
 */
#include "platform/ads/AdsSimulation.hpp"

#include <gtest/gtest.h>

#include "platform/engine/Log.hpp"

namespace {

TEST(AdsSimulationTest, OptionsSetEachKindOfSetting) {
  eng::AdsSimulation s;
  // An error can be given by name or as a plain number, as with NetworkError and -7. An empty
  // value is valid for a text setting and stores an empty string.
  EXPECT_EQ(s.Apply("interstitial.fails=3,rewarded.latency=0.25,banner.error=NetworkError,appopen.error=-7,"
                    "rewarded.network=Acme,appServices.dependencyStatus=UnavailableMissing,"
                    "remoteConfig.source=cfg/remote.json,review.store=,bidding.fill=0"),
            "");
  EXPECT_EQ(s.interstitial.fails, 3);
  EXPECT_FLOAT_EQ(s.rewarded.latency, 0.25f);
  EXPECT_EQ(s.banner.error, int(eng::AdErrorCode::NetworkError));
  EXPECT_EQ(s.appopen.error, -7);
  EXPECT_EQ(s.rewarded.network, "Acme");
  EXPECT_EQ(s.appServices.dependencyStatus, eng::DependencyStatus::UnavailableMissing);
  EXPECT_EQ(s.remoteConfig.source, "cfg/remote.json");
  EXPECT_EQ(s.review.store, "");
  EXPECT_FLOAT_EQ(s.bidding.fill, 0);
  // In the list form a comma starts the next setting, so a value with a comma in it needs the JSON
  // form.
  EXPECT_EQ(s.Apply(R"({"remoteConfig.source": "a,b.json"})"), "") << "the object form holds commas";
  EXPECT_EQ(s.remoteConfig.source, "a,b.json");
}

TEST(AdsSimulationTest, MalformedOptionsNameTheFault) {
  struct Case {
    const char* options;
    const char* error;
  } cases[] = {
      {"interstitial.flil=1", "unknown setting 'interstitial.flil'"},
      {"rewarded.fill=1.5", "rewarded.fill: expected a chance from 0 to 1, got 1.5"},
      {"banner.fails=-1", "banner.fails: expected a whole number of 0 or more, got -1"},
      {"banner.fails=2.5", "banner.fails: expected a whole number of 0 or more, got 2.5"},
      {"interstitial.latency=soon", "interstitial.latency: expected seconds from 0 to 3600, got \"soon\""},
      {"appopen.error=Teapot", "appopen.error: expected an error code"},
      {"appServices.dependencyStatus=Fine", "appServices.dependencyStatus: expected a dependency status"},
      {"fill", "expected path=value, got 'fill'"},
      {"=3", "expected path=value, got '=3'"},
      {"{\"rewarded.fill\": ", "not a list of settings"},
  };
  for (const Case& c : cases) {
    eng::AdsSimulation s;
    // rfind with position 0 matches only at the start, so each expected text is a prefix and the
    // message may go on after it. The settings are new for each case, so no case sees another's
    // values.
    EXPECT_EQ(s.Apply(c.options).rfind(c.error, 0), 0u) << c.options << " -> " << s.Apply(c.options);
  }
}

TEST(AdsSimulationTest, ADocumentKeepsItsGoodSettingsAndLogsTheBadOnes) {
  eng::LogCapture log;
  eng::AdsSimulation s;
  // Holds three kinds of fault: a value out of range, a section that isn't an object and an
  // unknown section. The good duration beside the bad fill must still be taken.
  s.ApplyDocument(nlohmann::json::parse(R"({"rewarded": {"duration": 9, "fill": 2}, "banner": 3,
                                            "nonsense": {"x": 1}})"),
                  "settings/AdsSimulation.json");
  EXPECT_FLOAT_EQ(s.rewarded.duration, 9);
  EXPECT_FLOAT_EQ(s.rewarded.fill, 1) << "the bad value leaves the setting as it was";
  EXPECT_TRUE(log.Contains("settings/AdsSimulation.json: rewarded.fill: expected a chance from 0 to 1, got 2",
                           eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("settings/AdsSimulation.json: section 'banner' must be an object of settings",
                           eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("settings/AdsSimulation.json: unknown setting 'nonsense.x'", eng::LogLevel::Error));
}

}  // namespace

#include "platform/appservices/ServiceHost.hpp"
#include "support/TestEngine.hpp"

namespace {

TEST(AdsSimulationTest, TheShippedSettingsFileReadsWithoutErrors) {
  // Declared before the fixture, so it also hears what the engine logs while it starts.
  eng::LogCapture log;
  test::EngineFixture fx;
  for (const eng::LogEntry& e : log.entries()) EXPECT_NE(e.level, eng::LogLevel::Error) << e.text;
  const eng::AdsSimulation& s = eng::ServiceHost::Get().settings();
  EXPECT_FLOAT_EQ(s.rewarded.duration, 15);
  EXPECT_EQ(s.review.store, "Play Store");
}

}  // namespace
