#pragma once
// Sound clips are WAV or Ogg Vorbis files under assets/, referenced by their path there
// ("audio/sfx/button_click.wav"). Headless runs read only their length.
#include <string>

namespace eng {

class AudioClips {
 public:
  // The clip's length in seconds, read once per path from its header; negative (with one logged
  // error) when the file cannot be read or is neither WAV nor Ogg Vorbis.
  static double Length(const std::string& path);
  // Forgets what was read (the files changed on disk).
  static void Clear();
};

}  // namespace eng
