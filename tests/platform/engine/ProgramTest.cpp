// The whole program, run as a user or a script would.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "EngineTestSupport.hpp"
#include "platform/engine/Files.hpp"
#include "support/TestPaths.hpp"

namespace engtest {
namespace {

// Starts the built program through the shell as a separate process and judges it by its exit
// status and what it prints. RunGame is the one way in: it puts the command together, sends both
// output streams to files in a temporary folder, and reads them back into a RunResult. The tests
// expect status 0 for success, 1 for faults in assets or scenes, and 2 for bad arguments. Each run
// gets its own data folder, so no saved state passes from one to the next.
struct RunResult {
  // The program's exit code, or -1 when it did not end by a normal exit.
  int status;
  // The full text of each stream. A file that can't be read also gives an empty string.
  std::string out, err;
};

// Runs the game with `args` (already quoted), its data in a fresh folder.
RunResult RunGame(const std::string& args) {
  // Must live until the result is built: the output files are inside it, and the return statement
  // reads them before `dir` is destroyed.
  TempDir dir;
  const std::string out = (dir.path() / "out").string(), err = (dir.path() / "err").string();
  // Paths are quoted here so that spaces in them survive the shell, while `args` goes in as it is.
  // Input comes from /dev/null, so a program that tried to read would see the end of input and not
  // hang the test.
  const std::string cmd = std::string("'") + STUNTWAY_BINARY + "' --data-dir '" + (dir.path() / "data").string() +
                          "' " + args + " >'" + out + "' 2>'" + err + "' </dev/null";
  int raw = std::system(cmd.c_str());
  // std::system gives a wait status, not an exit code, so it has to be unpacked. WEXITSTATUS has a
  // meaning only when WIFEXITED holds.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, eng::ReadFile(out).value_or(""), eng::ReadFile(err).value_or("")};
}

// Brings its own quotes because RunGame pastes its argument text into the command unchanged.
std::string BrokenAssets() { return "'" + FixtureAssets() + "/broken'"; }

TEST(Program, VersionAndHelp) {
  RunResult v = RunGame("--version");
  EXPECT_EQ(v.status, 0);
  // Compares the whole output, so an extra line on standard output would fail it.
  EXPECT_EQ(v.out, std::string("stuntway ") + STUNTWAY_VERSION + "\n");
  RunResult h = RunGame("--help");
  EXPECT_EQ(h.status, 0);
  // rfind with start position 0 can match only at the very beginning, which makes it a "starts
  // with" test.
  EXPECT_EQ(h.out.rfind("usage: stuntway", 0), 0u) << h.out;
  for (const char* option : {"--headless", "--data-dir", "--seed", "--frames", "--validate-assets"})
    EXPECT_NE(h.out.find(option), std::string::npos) << option;
}

TEST(Program, BadArgumentsExitTwoWithAClearMessage) {
  struct Case {
    const char* args;
    const char* message;
  };
  const Case cases[] = {
      {"--bogus", "stuntway: unknown option --bogus\n"},
      {"--seed", "stuntway: --seed needs a value\n"},
      {"--seed -4", "stuntway: --seed takes a whole number\n"},
      {"--frames 2.5", "stuntway: --frames takes a whole number\n"},
      {"--frame-time 0", "stuntway: --frame-time takes seconds between 0 and 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The arguments come last in the command, so a lone "--seed" really has nothing after it. In
    // "--seed -4" the -4 is taken as the value and refused as a number, not mistaken for another
    // option.
    RunResult r = RunGame(c.args);
    EXPECT_EQ(r.status, 2);
    // The message has to open the error output, line break included; the usage text follows it.
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    EXPECT_NE(r.err.find("usage: stuntway"), std::string::npos);
  }
}

TEST(Program, ValidateAssetsNamesEveryBrokenFile) {
  // One run must report both faults, so the check has to go on after the first broken file. Files
  // without errors are left out of the error output and appear only in the total.
  RunResult r = RunGame("--validate-assets --assets " + BrokenAssets());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("scenes/Broken.json: object 'Gate': unknown component type 'NoSuchGate'"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("templates/Cracked.json: object 'Cracked/Piece': unknown key 'colour'"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("Good.json"), std::string::npos);
  EXPECT_EQ(r.err.find("Sound.json"), std::string::npos);
  EXPECT_NE(r.out.find("validate-assets: 4 files checked, 2 with errors"), std::string::npos) << r.out;
}

TEST(Program, HeadlessRunOfSomeFramesEndsOnItsOwn) {
  // "good" finds the scene 'Good' regardless of case. 30 frames of 0.05 s make the 1.50 s in the
  // printed line, and the frame limit is what ends the run.
  RunResult r = RunGame("--headless --assets " + BrokenAssets() + " --scene good --frames 30 --frame-time 0.05");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("stuntway: ran 30 frames (1.50 s of game time) in scene 'Good'"), std::string::npos) << r.out;
  // A first scene that can't be built ends the run with status 1 and names the fault, even without
  // --validate-assets.
  RunResult bad = RunGame("--headless --assets " + BrokenAssets() + " --scene Broken --frames 3");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("NoSuchGate"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace engtest
