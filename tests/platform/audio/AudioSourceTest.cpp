// Sound sources through the null backend: what plays, for how long, and the global controls.
#include "platform/audio/AudioSource.hpp"

#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioClips.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "support/TestEngine.hpp"

namespace {

const char* const kClick = "audio/sfx/button_click.wav";
const char* const kTick = "audio/sfx/counter_tick_loop.wav";

// The base class starts the engine before these members are initialised, so the backend can be
// looked up and the source created. Clearing the record last lets a test count played() from index
// 0.
struct AudioFixture : test::EngineFixture {
  eng::NullAudioBackend* backend = eng::NullAudioBackend::Active();
  eng::AudioSource* source = eng::GameObject::Create("Sfx")->AddComponent<eng::AudioSource>();
  AudioFixture() { backend->ClearRecord(); }
  // Pause and volume are global to the listener, so they are put back for the next test. This body
  // runs before the base destructor, while the engine still exists.
  ~AudioFixture() {
    eng::AudioListener::SetPause(false);
    eng::AudioListener::SetVolume(1);
  }
};

TEST(AudioSource, AClipPlaysForItsLengthAndALoopUntilStopped) {
  AudioFixture f;
  ASSERT_NE(f.backend, nullptr);
  double length = eng::AudioClips::Length(kClick);
  ASSERT_GT(length, 0);
  f.source->clip = kClick;
  f.source->volume = 0.5f;
  f.source->Play();
  EXPECT_TRUE(f.source->isPlaying());
  // The cast drops a part of a frame, and the two extra frames carry time past the end. A clip of
  // 0.13 s gives 7 + 2 = 9 frames, or 0.15 s.
  f.engine->RunFrames(int(length * 60) + 2, 1.0f / 60);
  EXPECT_FALSE(f.source->isPlaying());

  f.source->clip = kTick;
  f.source->loop = true;
  f.source->Play();
  f.engine->RunFrames(600, 1.0f / 60);
  EXPECT_TRUE(f.source->isPlaying());
  f.source->gameObject().SetActive(false);  // a disabled source falls silent
  EXPECT_FALSE(f.source->isPlaying());
  // One entry per Play, in order. The first still holds the click and its volume although the
  // source has since changed clip.
  ASSERT_EQ(f.backend->played().size(), 2u);
  EXPECT_EQ(f.backend->played()[0].voice.clip, kClick);
  EXPECT_FLOAT_EQ(f.backend->played()[0].voice.volume, 0.5f);
  EXPECT_TRUE(f.backend->played()[1].voice.loop);
}

TEST(AudioSource, OggLengthIsRead) {
  AudioFixture f;
  EXPECT_GT(eng::AudioClips::Length("audio/music/menu_loop.ogg"), 1.0);
}

TEST(AudioListener, PauseHoldsEverySoundAndVolumeReachesTheBackend) {
  AudioFixture f;
  f.source->clip = kClick;
  f.source->Play();
  eng::AudioListener::SetPause(true);
  eng::AudioListener::SetVolume(0.25f);
  // The same 600 frames finish the clip further down once the pause is lifted, so here only the
  // pause can be keeping it alive.
  f.engine->RunFrames(600, 1.0f / 60);
  EXPECT_TRUE(f.source->isPlaying());
  EXPECT_TRUE(f.backend->paused());
  EXPECT_FLOAT_EQ(f.backend->listenerVolume(), 0.25f);
  eng::AudioListener::SetPause(false);
  f.engine->RunFrames(600, 1.0f / 60);
  EXPECT_FALSE(f.source->isPlaying());
}

TEST(AudioSource, UnreadableClipLogsOnceAndPlaysSilent) {
  AudioFixture f;
  eng::LogCapture log;
  f.source->clip = "audio/sfx/none.wav";
  f.source->Play();
  // Playing the same unreadable clip again must not log again.
  f.source->Play();
  EXPECT_FALSE(f.source->isPlaying());
  EXPECT_EQ(log.Count("Sound 'audio/sfx/none.wav' cannot be read (file missing or unreadable); it plays silent"), 1);
  // This file can be read but holds no sound, so the message gives a different reason than for a
  // missing one.
  f.source->PlayOneShot("pictures/icons/coin.png");
  EXPECT_EQ(log.Count("Sound 'pictures/icons/coin.png' cannot be read (neither WAV nor Ogg Vorbis); it plays silent"), 1);
}

}  // namespace
