/*
 * A left or right hit swaps in the broken sprite, spawns an impact effect and a sound at the pole,
 * and launches the top; other directions change nothing. OnStart and the end of Hit both disable
 * the component, yet Hit never reads that state, so it runs in full whenever a sideways hit is
 * delivered.
 */
#include "world/props/BreakablePole.h"

#include "combat/DirectionUtils.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/ObjectPool.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "presentation/audio/RandomAudioClipTableExtensions.h"
#include "world/props/PropBreaking.h"

REFLECT_TYPE(BreakablePole, engine::Component) {
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD(brokenSprite);
  REFLECT_FIELD(inertBackgroundThreshold);
  REFLECT_FIELD(inertForegroundThreshold);
  REFLECT_FIELD(audioSourcePrefab);
  REFLECT_FIELD(hitClip);
  REFLECT_FIELD(slashImpactPrefab);
  REFLECT_FIELD(top);
}

void BreakablePole::OnStart() {
  const float z = Transform().Position().z;
  // Hits still reach a switched-off component, so a pole off the play plane still breaks.
  if (z < inertBackgroundThreshold || z > inertForegroundThreshold) SetEnabled(false);
}

void BreakablePole::Hit(HitInstance damageInstance) {
  const int direction = DirectionUtils::GetCardinalDirection(damageInstance.Direction);
  if (direction != DirectionUtils::Left && direction != DirectionUtils::Right) return;
  if (spriteRenderer) spriteRenderer->sprite = brokenSprite;
  const engine::Vec3 at = Transform().Position();
  // Shown where the pole stands rather than wherever the pool would leave it.
  ObjectPool::Spawn(slashImpactPrefab.Get(), at, engine::Quat::Euler(0.0f, 0.0f, engine::Random::Float(340.0f, 380.0f)));
  RandomAudioClipTableExtensions::SpawnAndPlayOneShot(hitClip.Get(), audioSourcePrefab.Get(), at);
  if (top) {
    top->Object().SetActive(true);
    // The two ranges mirror each other about 90 degrees: 180 - 60 = 120 and 180 - 40 = 140. A left
    // hit therefore throws the top as steeply as a right hit, but to the other side. The launch
    // speed is 17 in both cases.
    const int angle = direction == DirectionUtils::Left ? engine::Random::Int(120, 140) : engine::Random::Int(40, 60);
    top->SetVelocity(propbreaking::Heading(static_cast<float>(angle)) * 17.0f);
  }
  SetEnabled(false);
}
