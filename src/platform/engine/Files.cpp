/*
 * Reads and replaces whole files through POSIX calls and works out the data, config and asset
 * folders. Failures come back as false or an empty optional, and the filesystem calls take an
 * error_code so that they do not throw on I/O errors. The three folder paths share one
 * process-wide state with no lock. Data and config fill themselves with the defaults when read
 * while empty, but the asset path stays empty until it is set.
 */
#include "platform/engine/Files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/engine/Log.hpp"

namespace fs = std::filesystem;

namespace eng {
namespace {
bool g_durable = true;

struct PathState {
  std::string data, config, assets;
};
PathState& P() {
  static PathState p;
  return p;
}

// A variable that is set but empty counts as unset.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::string(v) : fallback;
}
}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
  // Plain reads, so that an I/O error is told apart from the end of the file.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Straight into a string of the file's size and a byte more, so that the end is seen at once;
  // a file that grows meanwhile reads on.
  struct stat st;
  size_t used = 0;
  // A 100-byte file gets 101 bytes: the first read can take all 100, and the second finds the end
  // without growing the buffer. Size 0 or a failed fstat starts at 4096.
  std::string text(::fstat(fd, &st) == 0 && st.st_size > 0 ? size_t(st.st_size) + 1 : 4096, '\0');
  for (;;) {
    // There must be room before each read, because a zero-length read returns 0 and would pass for
    // the end of the file.
    if (used == text.size()) text.resize(text.size() * 2);
    ssize_t n = ::read(fd, text.data() + used, text.size() - used);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    used += size_t(n);
  }
  ::close(fd);
  // Cuts the unused tail; an empty file gives an empty string, not nullopt.
  text.resize(used);
  return text;
}

bool WriteFileAtomic(const std::string& path, const std::string& text, bool durable) {
  fs::path target(path);
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 && errno == ENOENT && target.has_parent_path()) {
    // First write into a new profile: make its folders, then try again.
    std::error_code ec;
    // The error is not checked here: if the folder is still missing, the second open fails and
    // sets the errno that is logged.
    fs::create_directories(target.parent_path(), ec);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  }
  if (fd < 0) {
    Log::Error("Cannot write " + path + ": " + std::strerror(errno));
    return false;
  }
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Error("Cannot write " + path + ": " + std::strerror(errno));
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    // A write may take only part of the data: 4 of 10 bytes leaves 6 for the next round.
    p += n;
    left -= size_t(n);
  }
  durable = durable && g_durable;
  if (durable && ::fsync(fd) != 0) {
    Log::Error("Cannot flush " + path + ": " + std::strerror(errno));
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  // Close can report a late write error, so it is checked before the rename, while the old file is
  // still untouched.
  if (::close(fd) != 0) {
    Log::Error("Cannot write " + path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("Cannot replace " + path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  if (durable && target.has_parent_path()) {
    // The rename itself is only on disk once the directory is flushed.
    int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  return true;
}

void SetDurableWrites(bool durable) { g_durable = durable; }

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool DeleteFile(const std::string& path) {
  std::error_code ec;
  // False both on an error and when nothing was there; an empty directory is removed too.
  return fs::remove(path, ec);
}

bool RenameFile(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool MakeDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories returns false for a folder that already exists, so the answer comes from
  // looking at the result.
  return fs::is_directory(path, ec);
}

const std::string& Paths::PersistentData() {
  if (P().data.empty()) UseDefaults();
  return P().data;
}

const std::string& Paths::Config() {
  if (P().config.empty()) UseDefaults();
  return P().config;
}

const std::string& Paths::Assets() { return P().assets; }

// Sets both folders at once, replacing whatever either held. With HOME=/home/u and no XDG
// variables, data becomes /home/u/.local/share/stuntway.
void Paths::UseDefaults() {
  std::string home = EnvOr("HOME", ".");
  P().data = Join(EnvOr("XDG_DATA_HOME", home + "/.local/share"), "stuntway");
  P().config = Join(EnvOr("XDG_CONFIG_HOME", home + "/.config"), "stuntway");
}

void Paths::SetDataDir(const std::string& dir) {
  P().data = dir;
  P().config = dir;
}

void Paths::SetAssets(const std::string& dir) { P().assets = dir; }

std::string Paths::FindAssets(const std::string& executablePath) {
  std::error_code ec;
  fs::path exe = fs::weakly_canonical(executablePath, ec);
  // Climbs from the executable's folder: /opt/game/bin/app tries /opt/game/bin, /opt/game, /opt
  // and then /.
  for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_regular_file(dir / "assets" / "scenes" / "build.json", ec)) return (dir / "assets").string();
    // The root is its own parent, so the loop would never end without this.
    if (dir == dir.root_path()) break;
  }
#ifdef STUNTWAY_SOURCE_ASSETS
  if (fs::is_directory(STUNTWAY_SOURCE_ASSETS, ec)) return STUNTWAY_SOURCE_ASSETS;
#endif
  return {};
}

std::string Paths::Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == fs::path::preferred_separator) return dir + name;
  return dir + char(fs::path::preferred_separator) + name;
}

}  // namespace eng
