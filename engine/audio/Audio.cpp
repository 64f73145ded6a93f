/*
 * Holds the registered sources and mixers and moves them on once per frame. A module registered
 * during static initialisation resets the state and adds the frame hook. The hook measures the
 * unscaled time since its last run, adds it to the clock, then advances the sources, then the
 * mixers, with that same step.
 */
#include "engine/audio/Audio.h"

#include <vector>

#include "engine/audio/AudioRegistry.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct AudioState {
  double clock = 0.0;
  double lastUnscaledNow = 0.0;
  std::vector<Ref<SoundSource>> sources;
  std::vector<Ref<Mixer>> mixers;
};

// Built on the first call, so an object that registers itself during static initialisation still
// finds a ready state.
AudioState& State() {
  static AudioState state;
  return state;
}

void AudioAdvanceAll() {
  AudioState& s = State();
  // The double clock, not the float frame delta: sample positions stay exact over long runs.
  const double now = Time::UnscaledNowDouble();
  const double dt = now - s.lastUnscaledNow;
  s.lastUnscaledNow = now;
  s.clock += dt;
  const std::size_t sources = s.sources.size();
  // The count is taken up front, so a source added during the pass waits for the next frame; the
  // second test covers a list that shrank.
  for (std::size_t i = 0; i < sources && i < s.sources.size(); ++i) {
    SoundSource* src = s.sources[i].Get();
    if (src != nullptr && src->IsActiveAndEnabled()) src->Advance(dt);
  }
  const std::size_t mixers = s.mixers.size();
  for (std::size_t i = 0; i < mixers && i < s.mixers.size(); ++i) {
    if (Mixer* m = s.mixers[i].Get()) m->Advance(dt);
  }
  // Dead entries go only after both passes, so the indices used above stay valid.
  std::erase_if(s.sources, [](const Ref<SoundSource>& r) { return !r; });
  std::erase_if(s.mixers, [](const Ref<Mixer>& r) { return !r; });
}

void Reset() {
  AudioState& s = State();
  s.clock = 0.0;
  s.lastUnscaledNow = 0.0;
  s.sources.clear();
  Audio::paused = false;
}

const bool g_audioRegistered = [] {
  Engine::RegisterModule(EngineModule{"audio", 64,
                                      [] {
                                        Reset();
                                        Engine::AddHook(FramePoint::AfterFrameCalls, 30, &AudioAdvanceAll);
                                      },
                                      [] { Reset(); }});
  return true;
}();

}  // namespace

double Audio::Clock() { return State().clock; }

namespace audio_detail {

void RegisterSource(SoundSource& source) {
  (void)g_audioRegistered;
  State().sources.emplace_back(&source);
}

// Mixers are assets and may outlive an engine run, so a reset keeps them.
void RegisterMixer(Mixer& mixer) { State().mixers.emplace_back(&mixer); }

}  // namespace audio_detail
}  // namespace engine
