/*
 * Runs the chunker's landing first, then flings up to three released objects with speeds from 5 to
 * 10 and angles across the upper half circle.
 */
#include "combat/CorpseZomHive.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

#include "foundation/FlingUtils.h"

REFLECT_TYPE(CorpseZomHive, CorpseChunker) {}

void CorpseZomHive::LandEffects() {
  CorpseChunker::LandEffects();
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* released = ReleaseExtra();
    // The first null release ends the loop, so fewer than three may come out.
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
