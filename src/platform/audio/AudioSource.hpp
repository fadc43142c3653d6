#pragma once
// A sound player on an object: one clip with its volume, looping and priority. Play restarts the
// clip; PlayOneShot layers another clip over it without stopping it. A source stops its sounds
// when it is disabled or destroyed. Headless runs play through the null backend, which records
// what played (see AudioBackend.hpp).
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"

namespace eng {

class AudioSource final : public Component {
 public:
  std::string clip;  // path under assets/
  float volume = 1;
  bool loop = false;
  bool mute = false;
  int priority = 128;  // 0 most important, 256 least
  float pitch = 1;     // playback speed of the clip started by Play
  bool playOnAwake = false;

  void Play();
  void PlayOneShot(const std::string& otherClip, float volumeScale = 1);
  void Stop();
  // The clip started by Play is still sounding (a looped one until stopped).
  bool isPlaying() const;
  void SetVolume(float v);
  void SetPitch(float p);

  void Start() override;
  void OnDisable() override { Stop(); }

 private:
  float Effective(float scale) const;
  int voice_ = 0;
  std::vector<int> oneShots_;
};

}  // namespace eng
