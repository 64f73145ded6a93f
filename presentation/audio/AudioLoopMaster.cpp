/*
 * Copies the main channel's sample position to the layers that ask for it. AudioManager sets the
 * sync flags as it applies a music cue; OnStart finds the main source on this object, and OnFrame
 * then checks its playing time and decides whether to sync. Without that source nothing happens.
 */
#include "presentation/audio/AudioLoopMaster.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(AudioLoopMaster, engine::Component) {
  REFLECT_FIELD(action);
  REFLECT_FIELD(sub);
  REFLECT_FIELD(mainAlt);
  REFLECT_FIELD(tension);
  REFLECT_FIELD(extra);
  REFLECT_FIELD_NOSAVE(reset);
  REFLECT_FIELD(syncAction);
  REFLECT_FIELD(syncSub);
  REFLECT_FIELD(syncMainAlt);
  REFLECT_FIELD(syncTension);
  REFLECT_FIELD(syncExtra);
  REFLECT_FIELD_NOSAVE(lastSyncTime);
  REFLECT_METHOD(SetSyncAction);
  REFLECT_METHOD(SetSyncSub);
  REFLECT_METHOD(SetSyncMainAlt);
  REFLECT_METHOD(SetSyncTension);
  REFLECT_METHOD(SetSyncExtra);
}

void AudioLoopMaster::OnStart() { audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>()); }

void AudioLoopMaster::OnFrame() {
  const engine::SoundSource* master = audioSource.Get();
  if (master == nullptr) return;
  // A source without a clip counts as standing at 0, which is inside the sync window.
  const double t = master->clip ? static_cast<double>(master->Time()) : 0.0;
  const double now = engine::Time::RealTimeDouble();
  if (t >= 0.0 && t <= 2.0 && !reset && lastSyncTime < now) {
    const int samples = master->SamplePosition();
    const struct {
      const engine::Ref<engine::SoundSource>& layer;
      bool sync;
    } layers[] = {{action, syncAction}, {sub, syncSub}, {mainAlt, syncMainAlt}, {tension, syncTension}, {extra, syncExtra}};
    for (const auto& l : layers) {
      if (engine::SoundSource* source = l.layer.Get(); source != nullptr && l.sync) source->SetSamplePosition(samples);
    }
    reset = true;
    // Holds the end of the pause, not the moment of the sync: after a sync at 10.0 the next must
    // wait until later than 10.5.
    lastSyncTime = now + SYNC_FREQUENCY;
  }
  if (t > 1.0 && reset) reset = false;
}
