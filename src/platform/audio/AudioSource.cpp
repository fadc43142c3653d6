/*
 * Turns a source's fields into voices of the current backend and keeps their ids: one for the clip
 * started by Play, a list for the one-shots. Stop ends both kinds, while the volume and pitch
 * setters reach only the voice of Play. A field written directly, without its setter, counts from
 * the next start.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/AudioBackend.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {

// Only the source's own volume is capped at 1, not the product: volume 0.8 with scale 2 gives 1.6.
float AudioSource::Effective(float scale) const { return mute ? 0.0f : Clamp01(volume) * std::max(scale, 0.0f); }

void AudioSource::Play() {
  AudioBackend& b = AudioBackend::Current();
  if (voice_) b.Stop(voice_);
  voice_ = 0;
  if (clip.empty()) {
    Log::Warning("AudioSource on '" + gameObject().name + "' has no clip to play");
    return;
  }
  voice_ = b.Play({clip, Effective(1), loop, priority, pitch});
}

void AudioSource::PlayOneShot(const std::string& otherClip, float volumeScale) {
  AudioBackend& b = AudioBackend::Current();
  // Ids of one-shots that have ended are dropped here, so the list does not grow with every shot.
  std::erase_if(oneShots_, [&](int id) { return !b.IsPlaying(id); });
  if (int id = b.Play({otherClip, Effective(volumeScale), false, priority})) oneShots_.push_back(id);
}

void AudioSource::Stop() {
  AudioBackend& b = AudioBackend::Current();
  if (voice_) b.Stop(voice_);
  voice_ = 0;
  for (int id : oneShots_) b.Stop(id);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const { return voice_ && AudioBackend::Current().IsPlaying(voice_); }

void AudioSource::SetVolume(float v) {
  volume = v;
  if (voice_) AudioBackend::Current().SetVolume(voice_, Effective(1));
}

void AudioSource::SetPitch(float p) {
  pitch = p;
  if (voice_) AudioBackend::Current().SetPitch(voice_, p);
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

ENG_COMPONENT(AudioSource) {
  t.field("clip", &AudioSource::clip);
  t.field("volume", &AudioSource::volume);
  t.field("loop", &AudioSource::loop);
  t.field("mute", &AudioSource::mute);
  t.field("priority", &AudioSource::priority);
  t.field("pitch", &AudioSource::pitch);
  t.field("playOnAwake", &AudioSource::playOnAwake);
  t.op("Play", &AudioSource::Play);
  t.op("Stop", &AudioSource::Stop);
}

}  // namespace eng
