#include "platform/audio/sdl/SdlAudioBackend.hpp"

#include <dlfcn.h>

#include "platform/audio/AudioClips.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"

namespace eng {
namespace {

void SilentAlsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own lines to standard error when a device is missing; the game says it once
// in its own words instead. SDL loads ALSA itself, so its error hook is looked up there.
void QuietAlsa() {
  if (void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD)) {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"))) set(&SilentAlsa);
    dlclose(lib);
  }
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  QuietAlsa();
  std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms: short enough for effects, long enough not to starve
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = b.get();
  b->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!b->device_) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  b->mixer_ = std::make_unique<Mixer>(have.freq);
  b->description_ = std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + ", " +
                    std::to_string(have.freq) + " Hz";
  SDL_PauseAudioDevice(b->device_, 0);
  return b;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_) SDL_CloseAudioDevice(device_);  // waits for the callback to finish
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
  auto* b = static_cast<SdlAudioBackend*>(self);
  b->mixer_->Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * 2));
}

std::shared_ptr<const PcmClip> SdlAudioBackend::Clip(const std::string& path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second;
  std::shared_ptr<const PcmClip> clip;
  if (AudioClips::Length(path) >= 0) {  // checks the path and the header; logs what is wrong, once
    std::string error;
    PcmClip decoded = DecodeClip(ReadFile(Paths::Join(Paths::Assets(), path)).value_or(""), error);
    if (decoded.channels) clip = std::make_shared<const PcmClip>(std::move(decoded));
    else Log::Error("Sound '" + path + "' cannot be decoded (" + error + "); it stays silent");
  }
  clips_[path] = clip;
  return clip;
}

int SdlAudioBackend::Play(const AudioVoice& v) {
  return mixer_->Play(Clip(v.clip), v.volume, v.pitch, v.loop, v.priority);
}
void SdlAudioBackend::Stop(int id) { mixer_->Stop(id); }
bool SdlAudioBackend::IsPlaying(int id) const { return mixer_->IsPlaying(id); }
void SdlAudioBackend::SetVolume(int id, float volume) { mixer_->SetVolume(id, volume); }
void SdlAudioBackend::SetPitch(int id, float pitch) { mixer_->SetPitch(id, pitch); }
void SdlAudioBackend::SetListener(float volume, bool paused) { mixer_->SetListener(volume, paused); }

}  // namespace eng
