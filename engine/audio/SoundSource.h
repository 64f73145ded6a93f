#pragma once

#include <vector>

#include "engine/audio/MixerGroup.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

enum class RolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

// A sound played through PlayOnce, alongside the source's own clip.
struct OneShotVoice {
  Ref<SoundClip> clip;
  float volumeScale = 1.0f;
  double time = 0.0;
};

// Plays clips headless: a playback clock per voice that advances once per frame, after the
// OnFrame calls, by the unscaled frame time × pitch (time scale never slows sound). Clocks
// hold while the source is paused, or while Audio::paused unless `ignorePause`.
// A non-looping clip stops once its length has played; a PlayOnce sound counts in IsPlaying
// until its own length has played. Stop ends every voice.
class SoundSource final : public Component {
 public:
  SoundSource();

  Ref<SoundClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;  // below 0 reads as 0
  bool loop = false;
  bool mute = false;
  bool playOnEnable = true;
  bool ignorePause = false;
  Ref<MixerGroup> outputGroup;
  // Stored for copies; the headless model does not attenuate.
  RolloffMode rolloffMode = RolloffMode::Logarithmic;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

  // Plays `clip` from the start (restarting it when playing). Without a clip, or on a source
  // that is not active and enabled, logs a warning and plays nothing.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays `oneShot` once at volume × `volumeScale` beside the own clip.
  void PlayOnce(Ref<SoundClip> oneShot, float volumeScale = 1.0f);

  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  const std::vector<OneShotVoice>& OneShots() const { return oneShots_; }

  // Seconds into the own clip (0 when stopped); setting clamps to the clip's length.
  float Time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);
  // time × the clip's frequency; setting moves the time to samples / frequency.
  int SamplePosition() const;
  void SetSamplePosition(int samples);

  // Advances the clocks by `unscaledDt` seconds × pitch now; the audio frame hook calls this.
  void Advance(double unscaledDt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CanPlay(const char* what) const;

  std::vector<OneShotVoice> oneShots_;
  double time_ = 0.0;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace engine
