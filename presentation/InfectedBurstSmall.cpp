/*
 * The small growth: forwards its trigger contacts to infectedburst::OnHit with a blood amount of
 * 5, against 15 for the large one. Its pitch is randomized once at the start, by the shared
 * helper.
 */
#include "presentation/InfectedBurstSmall.h"

#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleShape.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "input/Vibration/VibrationPlayer.h"
#include "presentation/InfectedBurst.h"

void InfectedBurstSmall::OnCreate() {
  // Overrides the reflected value: the vibration always comes from this object itself.
  vibration = engine::Ref<VibrationPlayer>(Object().Get<VibrationPlayer>());
}

void InfectedBurstSmall::OnStart() { infectedburst::RandomizePitch(audioSource.Get()); }

void InfectedBurstSmall::OnTriggerBegin(engine::Shape2D& other) {
  // Passed by position, so the order here must match the members of Parts.
  infectedburst::OnHit({audioSource, effects, spriteRenderer, animator, circleCollider, vibration}, Object(), other,
                      5);
}

REFLECT_TYPE(InfectedBurstSmall, engine::Component) {
  REFLECT_FIELD(audioSource);
  REFLECT_FIELD(effects);
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD(animator);
  REFLECT_FIELD(circleCollider);
  REFLECT_FIELD(vibration);
}
