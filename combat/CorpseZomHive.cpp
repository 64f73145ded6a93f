#include "combat/CorpseZomHive.h"

#include "combat/HealthManager.h"
#include "engine/audio/SoundSource.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tween.h"
#include "foundation/FlingUtils.h"
#include "foundation/ObjectPool.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroController.h"
#include "presentation/audio/RandomAudioClipTableExtensions.h"
#include "world/NonBouncer.h"
#include "world/props/GlobalPrefabDefaults.h"

REFLECT_TYPE(CorpseZomHive, CorpseChunker) {
}

void CorpseZomHive::LandEffects() {
  CorpseChunker::LandEffects();
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* released = ReleaseExtra();
    if (released == nullptr) return;
    FlingUtils::SelfConfig config;
    config.Object = engine::Ref<engine::SceneObject>(released);
    config.SpeedMin = 5.0f;
    config.SpeedMax = 10.0f;
    config.AngleMin = 0.0f;
    config.AngleMax = 180.0f;
    FlingUtils::FlingObject(config, nullptr, engine::Vec3());
  }
}
