#pragma once

// Module-only: how sources and mixers join the audio frame update.

namespace engine {

class Mixer;
class SoundSource;

namespace audio_detail {

void RegisterSource(SoundSource& source);
void RegisterMixer(Mixer& mixer);

}  // namespace audio_detail
}  // namespace engine
