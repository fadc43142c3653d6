#pragma once
// File access that never throws, and where the game keeps its files.
#include <optional>
#include <string>

namespace eng {

// The whole file, or nothing when it cannot be opened or a read fails part way.
std::optional<std::string> ReadFile(const std::string& path);

// Replaces `path` with `text` so that a crash leaves either the old or the new file whole:
// write a temporary file in the same directory, flush it to disk, rename it over the old one.
// Creates missing parent directories. Returns false (and logs why) on failure. Not `durable`:
// without waiting for the disk, for a file that can be made again (a crash may leave it
// empty or torn, so its reader must check it).
bool WriteFileAtomic(const std::string& path, const std::string& text, bool durable = true);

// Whether WriteFileAtomic waits for the disk (fsync). On by default; benchmarks turn it off.
void SetDurableWrites(bool durable);

bool FileExists(const std::string& path);
bool DeleteFile(const std::string& path);
// Moves `from` to `to`, replacing `to`; false when it cannot.
bool RenameFile(const std::string& from, const std::string& to);
bool MakeDirectories(const std::string& path);

class Paths {
 public:
  // The app's private writable storage: the progress file and other records live here.
  static const std::string& PersistentData();
  // Where the preferences store keeps its file.
  static const std::string& Config();
  // The authored data folder (scenes, templates, tables, sounds, pictures).
  static const std::string& Assets();

  // XDG defaults: $XDG_DATA_HOME/stuntway and $XDG_CONFIG_HOME/stuntway. A data directory
  // given on the command line holds both, so that a test or a user keeps a separate profile.
  static void UseDefaults();
  static void SetDataDir(const std::string& dir);
  static void SetAssets(const std::string& dir);
  // assets/ next to the executable, else the source tree's. Empty when neither exists.
  static std::string FindAssets(const std::string& executablePath);

  static std::string Join(const std::string& dir, const std::string& name);
};

}  // namespace eng
