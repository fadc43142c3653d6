#pragma once
// Sound through an SDL2 audio device and the game's mixer. Clips are decoded on first use and
// kept; a clip that cannot be read logs once and plays as nothing.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/sdl/Mixer.hpp"

namespace eng {

class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the default device; null with `error` when there is none.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
  ~SdlAudioBackend() override;

  int Play(const AudioVoice& voice) override;
  void Stop(int id) override;
  bool IsPlaying(int id) const override;
  void SetVolume(int id, float volume) override;
  void SetPitch(int id, float pitch) override;
  void SetListener(float volume, bool paused) override;
  void Update(float) override {}

  const std::string& deviceDescription() const { return description_; }

 private:
  SdlAudioBackend() = default;
  static void Callback(void* self, Uint8* stream, int bytes);
  std::shared_ptr<const PcmClip> Clip(const std::string& path);

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<Mixer> mixer_;
  std::map<std::string, std::shared_ptr<const PcmClip>> clips_;
  std::string description_;
};

}  // namespace eng
