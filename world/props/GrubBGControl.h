/*
 * Holds the scene-set threshold, region and sounds, along with the flags and routine handles by
 * which idling and waving exclude each other.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"
#include "presentation/audio/AudioEventRandom.h"

namespace engine {
class SceneObject;
class Shape2D;
class SoundSource;
}  // namespace engine
class SpriteAnimator;
class TriggerEnterEvent;

// A rescued grub at home: shown once enough grubs are collected, it bounces and waves at the
// hero.
class GrubBGControl final : public engine::Component {
 public:
  // Lowest collected count at which this grub appears; an equal count is enough.
  int grubNumber = 0;
  engine::Ref<TriggerEnterEvent> waveRegion;
  engine::Ref<engine::SoundSource> audioSourcePrefab;
  AudioEventRandom idleSounds;
  AudioEventRandom waveSounds;

  // True from the region entry until the wave clip has been waited out.
  bool Waving() const noexcept { return waving; }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  REFLECT_FRIEND;

  void OnWaveRegionEntered(engine::Shape2D& collider, engine::SceneObject& sender);
  engine::Routine Idle();
  engine::Routine Wave();

  engine::RoutineHandle idleRoutine;
  engine::RoutineHandle waveRoutine;
  bool idling = false;
  bool waving = false;
  // Set only once the handler has been added, so OnDestroy removes nothing for a grub that was
  // hidden at start.
  bool subscribed = false;
  engine::Ref<SpriteAnimator> anim;
};
