// A sound as the game loads it: its length from the header when headless, the decoded samples
// for the mixer.
#include <string>

#include "fuzz/FuzzTarget.hpp"
#include "platform/audio/AudioClips.hpp"
#include "platform/audio/sdl/ClipDecoder.hpp"
#include "platform/engine/Files.hpp"

STUNTWAY_FUZZ_TARGET(Sound) {
  fuzz::EnsureEngine();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string file = "fuzz/sound.wav";
  FUZZ_CHECK(eng::WriteFileAtomic(eng::Paths::Join(eng::Paths::Assets(), file), bytes));
  eng::AudioClips::Clear();
  eng::AudioClips::Length(file);
  std::string error;
  eng::PcmClip clip = eng::DecodeClip(bytes, error, 30);
  FUZZ_CHECK((clip.channels == 0) != error.empty());
  if (clip.channels) {
    FUZZ_CHECK(clip.channels == 1 || clip.channels == 2);
    FUZZ_CHECK(clip.sampleRate > 0);
    FUZZ_CHECK(clip.samples.size() % size_t(clip.channels) == 0);
  }
}
