#pragma once
// The game's own mixer: voices of decoded clips, each with volume, pitch (resampled by linear
// interpolation), looping and priority, summed into stereo float frames at the device's rate.
// The listener's volume scales everything; its pause holds every voice where it is. Volume
// changes glide over one mixed block so they do not click.
//
// The audio device's thread calls Mix while the game thread changes voices, so every call
// takes the mixer's lock; the game thread only holds it for a moment.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/sdl/ClipDecoder.hpp"

namespace eng {

class Mixer {
 public:
  explicit Mixer(int outputRate, int maxVoices = 32);

  // A voice id above 0, or 0 when the clip is empty or every voice is busy with sounds at least
  // as important (a lower priority number is more important; the least important voice playing
  // gives way to a more important one).
  int Play(std::shared_ptr<const PcmClip> clip, float volume, float pitch, bool loop, int priority);
  void Stop(int id);
  bool IsPlaying(int id) const;
  void SetVolume(int id, float volume);
  void SetPitch(int id, float pitch);
  void SetListener(float volume, bool paused);
  int voiceCount() const;

  // Adds `frames` stereo frames of sound into `out` (interleaved left, right), replacing what is
  // there; ended voices are dropped.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    int id;
    std::shared_ptr<const PcmClip> clip;
    double position = 0;  // in clip frames
    float volume, appliedVolume;
    float pitch;
    bool loop;
    int priority;
  };
  float SampleAt(const PcmClip& c, size_t frame, int channel) const;

  mutable std::mutex lock_;
  int rate_;
  int maxVoices_;
  std::vector<Voice> voices_;
  int nextId_ = 1;
  float listenerVolume_ = 1, appliedListener_ = 1;
  bool paused_ = false;
};

}  // namespace eng
