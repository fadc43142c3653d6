/*
 * Keeps the volume and pause as values shared by the whole process, and sends both to the current
 * backend whenever either is set.
 */
#include "platform/audio/AudioListener.hpp"

#include <cmath>

#include "platform/audio/AudioBackend.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {
namespace {
float g_volume = 1;
bool g_pause = false;
}  // namespace

float AudioListener::volume() { return g_volume; }

void AudioListener::SetVolume(float v) {
  // NaN or infinity becomes full volume; a finite 1.5 is clamped to 1.
  g_volume = std::isfinite(v) ? Clamp01(v) : 1.0f;
  AudioBackend::Current().SetListener(g_volume, g_pause);
}

bool AudioListener::pause() { return g_pause; }

void AudioListener::SetPause(bool paused) {
  g_pause = paused;
  AudioBackend::Current().SetListener(g_volume, g_pause);
}

ENG_COMPONENT(AudioListener) {}

}  // namespace eng
