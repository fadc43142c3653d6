/*
 * Play adds a voice, the setters find it by id, and Mix walks each voice through its clip and adds
 * it to the block. A voice's position is a fractional clip frame, so pitch and differing sample
 * rates come down to the size of one step. The volumes a block ends on are kept as the start of
 * the next block's glide. An id whose voice has ended is ignored.
 */
#include "platform/audio/sdl/Mixer.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

Mixer::Mixer(int outputRate, int maxVoices) : rate_(outputRate > 0 ? outputRate : 48000), maxVoices_(maxVoices) {}

int Mixer::Play(std::shared_ptr<const PcmClip> clip, float volume, float pitch, bool loop, int priority) {
  if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) return 0;
  std::lock_guard<std::mutex> g(lock_);
  if (int(voices_.size()) >= maxVoices_) {
    auto worst = std::max_element(voices_.begin(), voices_.end(),
                                  [](const Voice& a, const Voice& b) { return a.priority < b.priority; });
    // Equal importance does not displace: with every voice at 128, a new 128 is refused, while a
    // 127 replaces the first of them.
    if (worst == voices_.end() || worst->priority <= priority) return 0;
    voices_.erase(worst);
  }
  float v = std::max(volume, 0.0f);
  int id = nextId_++;
  voices_.push_back({id, std::move(clip), 0, v, v, std::clamp(pitch, 0.01f, 8.0f), loop, priority});
  return id;
}

void Mixer::Stop(int id) {
  std::lock_guard<std::mutex> g(lock_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool Mixer::IsPlaying(int id) const {
  std::lock_guard<std::mutex> g(lock_);
  return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void Mixer::SetVolume(int id, float volume) {
  std::lock_guard<std::mutex> g(lock_);
  for (Voice& v : voices_)
    if (v.id == id) v.volume = std::max(volume, 0.0f);
}

void Mixer::SetPitch(int id, float pitch) {
  std::lock_guard<std::mutex> g(lock_);
  for (Voice& v : voices_)
    if (v.id == id) v.pitch = std::clamp(pitch, 0.01f, 8.0f);
}

void Mixer::SetListener(float volume, bool paused) {
  std::lock_guard<std::mutex> g(lock_);
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  paused_ = paused;
}

int Mixer::voiceCount() const {
  std::lock_guard<std::mutex> g(lock_);
  return int(voices_.size());
}

float Mixer::SampleAt(const PcmClip& c, size_t frame, int channel) const {
  int ch = c.channels == 1 ? 0 : channel;
  return float(c.samples[frame * size_t(c.channels) + size_t(ch)]) * (1.0f / 32768.0f);
}

void Mixer::Mix(float* out, int frames) {
  // Cleared before the pause check, so a paused mixer hands the device silence and not the
  // buffer's old contents.
  std::fill(out, out + size_t(frames) * 2, 0.0f);
  std::lock_guard<std::mutex> g(lock_);
  if (paused_ || frames <= 0) return;
  const float listenerFrom = appliedListener_, listenerTo = listenerVolume_;
  appliedListener_ = listenerTo;
  for (Voice& v : voices_) {
    const PcmClip& c = *v.clip;
    const size_t n = c.frames();
    // A 24 kHz clip at pitch 2 on a 48 kHz device moves 24000 / 48000 * 2 = 1 clip frame per
    // output frame.
    const double step = double(c.sampleRate) / double(rate_) * double(v.pitch);
    const float from = v.appliedVolume * listenerFrom, to = v.volume * listenerTo;
    v.appliedVolume = v.volume;
    for (int i = 0; i < frames; ++i) {
      if (v.position >= double(n)) {
        if (!v.loop) break;
        // Keeping the remainder holds the loop in time: position 100.25 in a 100-frame clip goes
        // on at 0.25.
        v.position = std::fmod(v.position, double(n));
      }
      size_t a = size_t(v.position);
      // The last frame of a loop blends into its first, so the seam is smooth; without looping it
      // blends with itself.
      size_t b = a + 1 < n ? a + 1 : (v.loop ? 0 : a);
      float t = float(v.position - double(a));
      float gain = from + (to - from) * (float(i) / float(frames));
      for (int ch = 0; ch < 2; ++ch) {
        float s = SampleAt(c, a, ch) + (SampleAt(c, b, ch) - SampleAt(c, a, ch)) * t;
        out[size_t(i) * 2 + size_t(ch)] += s * gain;
      }
      v.position += step;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= double(v.clip->frames()); });
  // Clamped only after all voices are summed, since several together can pass full scale.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace eng
