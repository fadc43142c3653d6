/*
 * Holds the process's one backend and advances it once a frame, after the late updates, by
 * unscaled time. The null backend imitates playback by counting down the seconds each voice has
 * left, so IsPlaying turns false with no sound made. Its record is separate from its voices: a
 * start is recorded even when the clip has no readable length and gets no id.
 */
#include "platform/audio/AudioBackend.hpp"

#include <algorithm>

#include "platform/audio/AudioClips.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Time.hpp"

namespace eng {
namespace {

std::unique_ptr<AudioBackend>& Slot() {
  static std::unique_ptr<AudioBackend> b = std::make_unique<NullAudioBackend>();
  return b;
}

class AudioFrame final : public Subsystem {
 public:
  void AfterLateUpdate() override { AudioBackend::Current().Update(Time::unscaledDeltaTime()); }
};

[[maybe_unused]] const bool registered = Engine::RegisterSubsystem([] { return std::make_unique<AudioFrame>(); });

constexpr size_t kRecordLimit = 1000;

}  // namespace

AudioBackend& AudioBackend::Current() { return *Slot(); }

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
  // A null pointer is ignored, because Current dereferences the slot without a check.
  if (backend) Slot() = std::move(backend);
}

NullAudioBackend* NullAudioBackend::Active() { return dynamic_cast<NullAudioBackend*>(Slot().get()); }

int NullAudioBackend::Play(const AudioVoice& voice) {
  if (played_.size() >= kRecordLimit) played_.erase(played_.begin());
  played_.push_back({voice, now_});
  double length = AudioClips::Length(voice.clip);
  if (length < 0) return 0;
  int id = nextId_++;
  voices_.push_back({id, voice.loop, length, voice.volume});
  return id;
}

void NullAudioBackend::Stop(int id) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool NullAudioBackend::IsPlaying(int id) const {
  return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void NullAudioBackend::SetVolume(int id, float volume) {
  for (Voice& v : voices_)
    if (v.id == id) v.volume = volume;
}

void NullAudioBackend::SetListener(float volume, bool paused) {
  listenerVolume_ = volume;
  paused_ = paused;
}

void NullAudioBackend::Update(float realSeconds) {
  now_ += realSeconds;
  // The clock above runs on during a pause, but voices hold: one with 0.5 seconds left still has
  // 0.5 on resuming.
  if (paused_) return;
  for (Voice& v : voices_) v.left -= realSeconds;
  std::erase_if(voices_, [](const Voice& v) { return !v.looped && v.left <= 0; });
}

}  // namespace eng
