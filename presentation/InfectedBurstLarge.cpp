/*
 * The large growth: forwards its trigger contacts to infectedburst::OnHit with a blood amount of
 * 15, against 5 for the small one. The burst logic is shared, so a change there affects both.
 */
#include "presentation/InfectedBurstLarge.h"

#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleShape.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "input/Vibration/VibrationPlayer.h"
#include "presentation/InfectedBurst.h"

void InfectedBurstLarge::OnCreate() {
  // Replaces whatever reference scene data supplied with the player on this same object.
  vibration = engine::Ref<VibrationPlayer>(Object().Get<VibrationPlayer>());
}

void InfectedBurstLarge::OnStart() { infectedburst::RandomizePitch(audioSource.Get()); }

void InfectedBurstLarge::OnTriggerBegin(engine::Shape2D& other) {
  // The braces bind the references by position, so their order must follow the members of Parts.
  infectedburst::OnHit({audioSource, effects, spriteRenderer, animator, circleCollider, vibration}, Object(), other,
                      15);
}

REFLECT_TYPE(InfectedBurstLarge, engine::Component) {
  REFLECT_FIELD(audioSource);
  REFLECT_FIELD(effects);
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD(animator);
  REFLECT_FIELD(circleCollider);
  REFLECT_FIELD(vibration);
}
