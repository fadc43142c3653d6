#pragma once
// Where sounds go. The headless build has the null backend, which plays nothing and records
// what would have played; the desktop layer installs a real mixer behind the same interface.
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioVoice {
  std::string clip;  // path under assets/
  float volume = 1;  // the source's, before the listener's volume
  bool loop = false;
  int priority = 128;  // 0 most important, 256 least
  float pitch = 1;     // playback speed: 2 an octave up and twice as fast
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a voice; its id (above 0), or 0 when it cannot play.
  virtual int Play(const AudioVoice& voice) = 0;
  virtual void Stop(int id) = 0;
  virtual bool IsPlaying(int id) const = 0;
  virtual void SetVolume(int id, float volume) = 0;
  // A backend that only tracks lengths may ignore pitch.
  virtual void SetPitch(int /*id*/, float /*pitch*/) {}
  // The listener's volume (0..1, over every voice) and pause (every voice holds).
  virtual void SetListener(float volume, bool paused) = 0;
  // Real seconds passed; the engine calls it once a frame.
  virtual void Update(float realSeconds) = 0;

  // The process's backend (the null backend until another is installed).
  static AudioBackend& Current();
  static void Install(std::unique_ptr<AudioBackend> backend);
};

// Plays nothing. A voice lasts as long as its clip (from the file's header): a looped one until
// stopped, a clip that cannot be read not at all. It keeps the last 1,000 voices started.
class NullAudioBackend final : public AudioBackend {
 public:
  struct Played {
    AudioVoice voice;
    double at;  // real seconds since the backend started
  };

  int Play(const AudioVoice& voice) override;
  void Stop(int id) override;
  bool IsPlaying(int id) const override;
  void SetVolume(int id, float volume) override;
  void SetListener(float volume, bool paused) override;
  void Update(float realSeconds) override;

  const std::vector<Played>& played() const { return played_; }
  void ClearRecord() { played_.clear(); }
  float listenerVolume() const { return listenerVolume_; }
  bool paused() const { return paused_; }
  // The installed backend when it is the null one.
  static NullAudioBackend* Active();

 private:
  struct Voice {
    int id;
    bool looped;
    double left;  // seconds, for a voice that is not looped
    float volume;
  };
  std::vector<Voice> voices_;
  std::vector<Played> played_;
  int nextId_ = 1;
  double now_ = 0;
  float listenerVolume_ = 1;
  bool paused_ = false;
};

}  // namespace eng
