#pragma once
// A saved index (the language, the profile picture) read where it is used. A progress file may
// hold one outside its list and still pass its digest; the stored value is kept, and each reader
// uses the nearest entry of the list instead, with one warning line per reader.
#include <string>

#include "state/SharedEnums.hpp"

class SavedIndex {
 public:
  explicit SavedIndex(std::string what) : what_(std::move(what)) {}

  // `value` clamped into 0..count-1; -1 for an empty list.
  int Read(int value, int count);
  // A language that is a member of Language.
  Language Read(Language value);

 private:
  std::string what_;
  bool warned_ = false;
};
