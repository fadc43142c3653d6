// The preferences file as the store reads it, and its round trip.
#include <string>

#include "fuzz/FuzzTarget.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Prefs.hpp"

STUNTWAY_FUZZ_TARGET(Preferences) {
  fuzz::EnsureEngine();
  const std::string path = fuzz::ScratchDir() + "/prefs-fuzz.json";
  FUZZ_CHECK(eng::WriteFileAtomic(path, std::string(reinterpret_cast<const char*>(data), size)));
  eng::Prefs::Open(path);
  // The keys the game reads, each as the type it reads it as.
  for (const char* key : {"FirstTime", "RewardedVideo", "Ad_Action", "GRAPHICS_QUALITY", "unlockcar0"})
    eng::Prefs::GetInt(key);
  eng::Prefs::GetFloat("MASTER_VOLUME", 1);
  eng::Prefs::GetString("LastRewardTime");
  eng::Prefs::SetInt("Launching", 3);
  eng::Prefs::Save();
  // What the store writes, it reads back to the same file.
  const std::string written = eng::ReadFile(path).value_or("");
  eng::Prefs::Open(path);
  eng::Prefs::SetInt("Launching", eng::Prefs::GetInt("Launching"));
  eng::Prefs::Save();
  FUZZ_CHECK(eng::ReadFile(path).value_or("") == written);
}
