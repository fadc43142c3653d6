#pragma once
// The game started as a process: its exit status and what it wrote to each stream. The
// arguments go to the shell as they are, so tests pass only fixed words and their own paths.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Files.hpp"
#include "support/TestEngine.hpp"

namespace test {

struct ProgramRun {
  int status = -1;
  std::string out, err;
};

inline ProgramRun RunProgram(const std::string& args) {
  TempDir streams;
  std::string out = streams.file("out"), err = streams.file("err");
  std::string cmd = std::string("'") + STUNTWAY_BINARY + "' " + args + " >'" + out + "' 2>'" + err + "' </dev/null";
  int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, eng::ReadFile(out).value_or(""), eng::ReadFile(err).value_or("")};
}

// A file the game wrote, as JSON; a discarded value when it is missing or malformed.
inline nlohmann::json ReadJson(const std::string& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

}  // namespace test
