/*
 * Compares the collected grub count with this grub's number at start, then either switches the
 * object off or runs an idle loop that a wave can interrupt. Entering the wave region starts Wave,
 * which stops Idle, waits out the clip and starts a fresh Idle, so the two routines hand over to
 * each other. The `waving` flag drops entries that arrive while a wave is still running.
 */
#include "world/props/GrubBGControl.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Extensions.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "persistence/PlayerData.h"
#include "world/triggers/TriggerEnterEvent.h"

REFLECT_TYPE(GrubBGControl, engine::Component) {
  REFLECT_FIELD(grubNumber);
  REFLECT_FIELD(waveRegion);
  REFLECT_FIELD(audioSourcePrefab);
  REFLECT_FIELD(idleSounds);
  REFLECT_FIELD(waveSounds);
}

void GrubBGControl::OnCreate() { anim = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>()); }

void GrubBGControl::OnStart() {
  // With grubNumber 5, counts 0 to 4 hide the grub and 5 shows it. The early return also leaves
  // `subscribed` false.
  if (PlayerData::instance().GetInt("grubsCollected") < grubNumber) {
    Object().SetActive(false);
    return;
  }
  idling = true;
  idleRoutine = StartRoutine(Idle());
  if (TriggerEnterEvent* region = waveRegion.Get()) {
    region->OnTriggerEntered.Add(*this, &GrubBGControl::OnWaveRegionEntered);
    subscribed = true;
  }
}

void GrubBGControl::OnDestroy() {
  if (TriggerEnterEvent* region = waveRegion.Get(); region != nullptr && subscribed) {
    region->OnTriggerEntered.Remove(*this, &GrubBGControl::OnWaveRegionEntered);
  }
}

void GrubBGControl::OnWaveRegionEntered(engine::Shape2D&, engine::SceneObject&) {
  if (waving) return;
  waving = true;
  waveRoutine = StartRoutine(Wave());
}

engine::Routine GrubBGControl::Idle() {
  if (anim) anim->Play("Home Bounce");
  for (;;) {
    co_await engine::WaitSeconds(engine::Random::Float(3.0f, 10.0f));
    idleSounds.SpawnAndPlayOneShot(audioSourcePrefab.Get(), Transform().Position());
  }
}

engine::Routine GrubBGControl::Wave() {
  // Stopped first, so no idle sound is spawned by the loop in mid-wave.
  if (idling) StopRoutine(idleRoutine);
  idling = false;
  engine::Vec3 at = Transform().Position();
  // Only the copied sound position is flattened to z 0; the grub stays where it is.
  at.z = 0.0f;
  waveSounds.SpawnAndPlayOneShot(audioSourcePrefab.Get(), at);
  if (anim) co_await Extensions::PlayAnimWait(*anim, "Home Wave");
  waving = false;
  idling = true;
  idleRoutine = StartRoutine(Idle());
}
