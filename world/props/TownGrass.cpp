/*
 * Cuts the clump when GrassCut accepts the collider that entered. It spawns a hit effect, frees
 * the debris, plays a random cut sound and finally deactivates its own object. Missing effect,
 * debris or sound does not prevent the cut.
 */
#include "world/props/TownGrass.h"

#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPool.h"
#include "world/props/GrassCut.h"

REFLECT_TYPE(TownGrass, engine::Component) {
  REFLECT_FIELD(debris);
  REFLECT_FIELD(nailEffectPrefab);
  REFLECT_FIELD(cutSound);
  REFLECT_FIELD(source);
}

void TownGrass::OnTriggerBegin(engine::Shape2D& other) {
  if (!GrassCut::ShouldCut(other)) return;
  const engine::Vec3 own = Transform().Position();
  const engine::Vec3 attacker = other.Transform().Position();
  if (nailEffectPrefab) {
    if (engine::SceneObject* effect = ObjectPool::Spawn(nailEffectPrefab.Get(), (own + attacker) * 0.5f)) {
      engine::Vec3 scale = effect->Transform().LocalScale();
      // The effect appears halfway and faces by the attacker's side: grass at x 2 and attacker at
      // 6 put it at 4 with a negative x scale. Taking the absolute value first matters because a
      // pooled effect may come back already flipped.
      scale.x = attacker.x >= own.x ? -std::fabs(scale.x) : std::fabs(scale.x);
      effect->Transform().SetLocalScale(scale);
    }
  } else {
    engine::Log::Info("No nail effect assigned to " + Object().name, this);
  }

  if (debris.empty()) {
    engine::Log::Info("No debris assigned to " + Object().name, this);
  } else {
    for (const auto& piece : debris) {
      if (!piece) continue;
      piece->SetActive(true);
      // Detached with its world placement kept, so a piece that was a child is not hidden with the
      // clump below.
      piece->Transform().SetParent(nullptr, true);
    }
  }

  if (source && !cutSound.empty()) {
    // The source is detached before it plays, as deactivating a parent would cut the sound off.
    source->Transform().SetParent(nullptr, true);
    source->PlayOnce(cutSound[static_cast<size_t>(engine::Random::Int(0, static_cast<int>(cutSound.size())))]);
  }

  Object().SetActive(false);
}
