// The "AdsLab" scene run headless as a person would start it: its script walks the ads chain.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "platform/engine/Files.hpp"
#include "support/TestEngine.hpp"

namespace {

// What one finished run left behind. The status is the exit code, or -1 when the shell that ran
// the command did not exit normally.
struct RunResult {
  int status;
  std::string out, err;
};

// Runs the game through the shell in a temporary directory of its own, so runs share no data
// directory. `args` goes into the command as it stands, so a caller must quote values that need
// it. The call blocks until the game ends.
RunResult RunGame(const std::string& args) {
  test::TempDir dir;
  std::string out = dir.file("out"), err = dir.file("err");
  // The single quotes keep a path with spaces in one piece, and input from /dev/null gives the
  // game an immediate end of file instead of a terminal to wait on.
  std::string cmd = std::string("'") + STUNTWAY_BINARY + "' --data-dir '" + dir.file("data") + "' " + args + " >'" +
                    out + "' 2>'" + err + "' </dev/null";
  int raw = std::system(cmd.c_str());
  // system() returns a wait status, which has to be unpacked: on Linux a raw 512 means exit code
  // 2. An output file that cannot be read counts as empty text.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, eng::ReadFile(out).value_or(""), eng::ReadFile(err).value_or("")};
}

// Whether `lines` appear in `text` in this order.
::testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& l : lines) {
    size_t found = text.find(l, at);
    if (found == std::string::npos) return ::testing::AssertionFailure() << "missing after offset " << at << ": " << l;
    // The next search starts behind this match, so a line listed twice must occur twice: in "ab"
    // the list "a", "a" fails, as the second search starts at offset 1. Other text between matches
    // is allowed.
    at = found + l.size();
  }
  return ::testing::AssertionSuccess();
}

TEST(AdsLabTest, TheScriptedSessionWalksTheWholeChainAndPasses) {
  RunResult r = RunGame("--headless --scene AdsLab --seed 3");
  ASSERT_EQ(r.status, 0) << r.err;
  // The line break that ends the first entry matters: it shows that nothing is printed after "key
  // ". The last entry is the lab's own verdict, so the run has to reach its end to pass.
  EXPECT_TRUE(InOrder(r.err, {
                                 "[info] Brenx Technnologu --> Start() init with key \n",
                                 "[info] AdSim: SDK initialised",
                                 "[info] Interstitial failed to load with error code: NoFill",
                                 "[info] Rewarded ad failed to load with error code: NoFill",
                                 "[info] Show Banner Called ----------> Sequence ID : 1 | Scene : AdsLab",
                                 "[info] Banner ad loaded",
                                 "[info] AdSim: banner strip 'lab-banner' shown at the top centre",
                                 "[info] Banner ad revenue paid",
                                 "[info] AdsLab: ad action 3, Ad_Action now 3",
                                 "[info] Show Ad Called ----------> Sequence ID : 2 | Scene : Rewarded Video",
                                 "[info] AdsLab: reward received by AdsLabRewardReceiver (1)",
                                 "[info] Rewarded ad received reward",
                                 "[info] Rewarded ad dismissed",
                                 "[info] Interstitial loaded",
                                 "[info] |------------------- Show Interstitial Ad ---------------------|",
                                 "[info] Interstitial revenue paid",
                                 "[info] Interstitial dismissed",
                                 "[info] AdsLab summary: banner shown; interstitial shown on ad action 4; reward "
                                 "reached AdsLabRewardReceiver; Interstitial load retried after 2 s, 4 s; Rewarded "
                                 "load retried after 2 s: PASS",
                             }));
  EXPECT_EQ(r.err.find("lab-sdk-key-not-a-secret"), std::string::npos) << "the key never reaches the log";
  EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("in scene 'AdsLab'"), std::string::npos) << r.out;
}

// The file exists but holds no JSON, so the fetch itself fails. Unlike in the scripted session, an
// [error] line is expected here, and the summary must still say PASS.
TEST(AdsLabTest, ABadRemoteSourceFailsItsFetchAndTheDefaultsCarryTheSession) {
  test::TempDir dir;
  std::string bad = dir.file("remote.json");
  eng::WriteFileAtomic(bad, "not json at all");
  RunResult r = RunGame("--headless --scene AdsLab --remote-config '" + bad + "'");
  EXPECT_TRUE(InOrder(r.err, {"[warning] RemoteConfig: fetch failed: " + bad + " is not JSON",
                              "[error] FetchComplete was unsuccessful\nLastFetchStatus: Failure"}));
  EXPECT_NE(r.err.find(": PASS"), std::string::npos) << "the registered default lets interstitials through";
}

// Each bad option must end the program with status 2 and its own message.
TEST(AdsLabTest, MalformedAdsSettingsStopTheStartWithTheReason) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--ads-sim interstitial.fill=2", "stuntway: --ads-sim: interstitial.fill: expected a chance from 0 to 1, got 2\n"},
      {"--ads-sim bogus=1", "stuntway: --ads-sim: unknown setting 'bogus'\n"},
      {"--remote-config ''", "stuntway: --remote-config: needs a file or an address\n"},
  };
  for (const Case& c : cases) {
    RunResult r = RunGame(std::string("--headless --scene AdsLab ") + c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    // Searching backwards from position 0 can match only at offset 0, so this is a starts-with
    // test: nothing may be logged ahead of the message, though more may follow it.
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
  }
}

// With a fill of 0 from the command line there is no rewarded video to show, so the reward never
// arrives and the summary turns to FAIL. That outcome shows that the option took precedence.
TEST(AdsLabTest, CommandLineSimulationWinsOverTheLabsOwn) {
  RunResult r = RunGame("--headless --scene AdsLab --ads-sim rewarded.fill=0");
  EXPECT_NE(r.err.find("BrenxAdsManager --> showRewardedVideoAdEpicWin() no rewarded available"), std::string::npos);
  EXPECT_NE(r.err.find("reward not received"), std::string::npos);
  EXPECT_NE(r.err.find(": FAIL"), std::string::npos);
}

}  // namespace
