/*
 * Sends each line to standard error, an optional file and every live LogCapture, one line at a
 * time under a single mutex. The settings and the list of captures sit in one shared state; a
 * capture enters that list when constructed and leaves it when destroyed.
 */
#include "platform/engine/Log.hpp"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

struct LogState {
  std::mutex mutex;  // the remote-configuration worker logs from its own thread
  FILE* file = nullptr;
  bool toStderr = true;
  LogLevel stderrLevel = LogLevel::Info;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  static LogState s;
  return s;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Relies on the order of the LogLevel values: at Warning, warnings and errors pass and infos do
  // not. The explicit length is needed because a string_view need not end in a zero.
  if (s.toStderr && level >= s.stderrLevel)
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
  if (s.file) {
    std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
    // Flushed per line, so that the last lines are in the file even if the program crashes.
    std::fflush(s.file);
  }
  for (LogCapture* c : s.captures) c->entries_.push_back({level, std::string(text)});
}

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The old file is closed first, so a failed open leaves file logging off.
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void Log::SetStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().toStderr = on;
}

void Log::SetStderrLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().stderrLevel = level;
}

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(State().mutex);
  auto& c = State().captures;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

// Compares the whole text: "lost" does not match "life lost".
bool LogCapture::Contains(std::string_view text, LogLevel level) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  return int(std::count_if(entries_.begin(), entries_.end(),
                           [&](const LogEntry& e) { return e.text == text; }));
}

}  // namespace eng
