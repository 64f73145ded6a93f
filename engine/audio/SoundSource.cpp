/*
 * Runs a clock for the source's own clip and one for each PlayOnce voice. Play and PlayOnce start
 * voices, Advance moves them by the frame step and ends those that reach their length, and Stop
 * clears them all. One pause flag covers every voice, and disabling the source stops it, so
 * enabling it again never resumes midway.
 */
#include "engine/audio/SoundSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// Summed frame times are inexact: fifty 0.02 s frames may fall a hair short of 1 s, yet a
// 1 s clip must end on the fiftieth.
constexpr double EndTolerance = 1e-6;

}  // namespace

SoundSource::SoundSource() { audio_detail::RegisterSource(*this); }

void SoundSource::OnEnable() {
  // A missing clip is tested here so that enabling an empty source logs no warning.
  if (playOnEnable && clip) Play();
}

void SoundSource::OnDisable() { Stop(); }

bool SoundSource::CanPlay(const char* what) const {
  if (!IsActiveAndEnabled()) {
    Log::Warning(Format("SoundSource.{0} on '{1}': the source is not active and enabled.", what, Object().name), this);
    return false;
  }
  return true;
}

void SoundSource::Play() {
  if (!clip) {
    Log::Warning(Format("SoundSource.Play on '{0}': no clip.", Object().name), this);
    return;
  }
  if (!CanPlay("Play")) return;
  time_ = 0.0;
  playing_ = true;
  paused_ = false;
}

void SoundSource::PlayOnce(Ref<SoundClip> oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning(Format("SoundSource.PlayOnce on '{0}': no clip.", Object().name), this);
    return;
  }
  if (!CanPlay("PlayOnce")) return;
  oneShots_.push_back(OneShotVoice{oneShot, volumeScale, 0.0});
  // The pause flag is shared, so a one-shot also lets a paused own clip run on.
  paused_ = false;
}

void SoundSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
  oneShots_.clear();
}

void SoundSource::Pause() { paused_ = true; }
void SoundSource::UnPause() { paused_ = false; }

bool SoundSource::IsPlaying() const {
  if (paused_) return false;
  return playing_ || !oneShots_.empty();
}

void SoundSource::SetTime(float seconds) {
  const SoundClip* c = clip.Get();
  if (c == nullptr || !std::isfinite(seconds)) return;
  time_ = std::clamp(static_cast<double>(seconds), 0.0, c->LengthDouble());
}

int SoundSource::SamplePosition() const {
  const SoundClip* c = clip.Get();
  if (c == nullptr) return 0;
  // The tolerance keeps a time set from sample n from reading back as n - 1 through rounding.
  return static_cast<int>(std::floor(time_ * c->Frequency() + EndTolerance));
}

void SoundSource::SetSamplePosition(int samples) {
  const SoundClip* c = clip.Get();
  // A frequency of 0 would divide by zero below.
  if (c == nullptr || c->Frequency() <= 0) return;
  time_ = std::clamp(static_cast<double>(samples) / c->Frequency(), 0.0, c->LengthDouble());
}

void SoundSource::Advance(double unscaledDt) {
  if (paused_ || (Audio::paused && !ignorePause)) return;
  // At pitch 2 a 0.02 s frame moves the clocks 0.04 s; a negative pitch holds them still.
  const double step = unscaledDt * std::max(0.0f, pitch);
  if (playing_) {
    const SoundClip* c = clip.Get();
    // A clip that vanished during play counts as length 0, so the voice ends on this step.
    const double length = c != nullptr ? c->LengthDouble() : 0.0;
    time_ += step;
    if (time_ + EndTolerance >= length) {
      if (loop && length > 0.0) {
        // Keeps the overshoot so loops do not drift: with a 1 s clip, 1.01 wraps to 0.01. A time
        // just short of the end, such as 0.9999999, passes through fmod unchanged and is set to 0
        // by the next line.
        time_ = std::fmod(time_, length);
        if (time_ + EndTolerance >= length) time_ = 0.0;
      } else {
        playing_ = false;
        time_ = 0.0;
      }
    }
  }
  for (OneShotVoice& v : oneShots_) v.time += step;
  // One-shots never loop; each goes when its length has played or its clip is gone.
  std::erase_if(oneShots_, [](const OneShotVoice& v) {
    const SoundClip* c = v.clip.Get();
    return c == nullptr || v.time + EndTolerance >= c->LengthDouble();
  });
}

}  // namespace engine
