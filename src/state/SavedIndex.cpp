/*
 * Brings saved indexes into the range of their list at the moment of use, leaving the stored value
 * alone.
 */
#include "state/SavedIndex.hpp"

#include <algorithm>

#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"

int SavedIndex::Read(int value, int count) {
  if (count <= 0) return -1;
  if (value >= 0 && value < count) return value;
  // With 12 entries, a saved 15 gives 11 and -3 gives 0.
  int used = std::clamp(value, 0, count - 1);
  if (!warned_) {
    eng::Log::Warning("Saved " + what_ + " " + std::to_string(value) + " is outside 0.." + std::to_string(count - 1) +
                      "; using " + std::to_string(used));
    // One warning per object, even if a different bad value follows.
    warned_ = true;
  }
  return used;
}

Language SavedIndex::Read(Language value) {
  // The members are numbered 0 up without gaps.
  return Language(Read(int(value), int(eng::EnumInfo<Language>::Members().size())));
}
