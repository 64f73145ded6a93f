/*
 * Reads the master's sample position once per frame and writes it to each slave that is set, so
 * they all get the same number; without a master the slaves are left alone.
 */
#include "presentation/audio/MatchMasterTimeSample.h"

#include "engine/audio/SoundSource.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(MatchMasterTimeSample, engine::Component) {
  REFLECT_FIELD(master);
  REFLECT_FIELD(slave1);
  REFLECT_FIELD(slave2);
  REFLECT_FIELD(slave3);
  REFLECT_FIELD(slave4);
}

void MatchMasterTimeSample::OnFrame() {
  const engine::SoundSource* m = master.Get();
  if (m == nullptr) return;
  const int samples = m->SamplePosition();
  for (const engine::Ref<engine::SoundSource>* slave : {&slave1, &slave2, &slave3, &slave4}) {
    if (engine::SoundSource* s = slave->Get()) s->SetSamplePosition(samples);
  }
}
