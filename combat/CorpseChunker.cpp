/*
 * Turns the landing into a burst of sound, blood and flung chunks, then hides the corpse's own
 * mesh. Corpse::Land calls it last and skips it after acid, so a corpse in acid does not burst.
 */
#include "combat/CorpseChunker.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include "foundation/FlingUtils.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "presentation/audio/RandomAudioClipTableExtensions.h"
#include "world/props/GlobalPrefabDefaults.h"

REFLECT_TYPE(CorpseChunker, Corpse) {
  REFLECT_FIELD(effects);
  REFLECT_FIELD(chunks);
}

void CorpseChunker::LandEffects() {
  StopBody();
  const engine::Vec3 at = Transform().Position();
  RandomAudioClipTableExtensions::SpawnAndPlayOneShot(splatAudioClipTable.Get(), audioPlayerPrefab.Get(), at);
  if (GlobalPrefabDefaults* defaults = GlobalPrefabDefaults::Instance()) {
    defaults->SpawnBlood(at, 30, 30, 5.0f, 30.0f, 60.0f, 120.0f);
  }
  ShakeCamera();
  if (engine::SceneObject* e = effects.Get()) e->SetActive(true);
  if (engine::SceneObject* c = chunks.Get()) {
    c->SetActive(true);
    // Detached so that the pieces no longer follow the corpse or share its fate.
    c->Transform().SetParent(nullptr, true);
    FlingUtils::ChildrenConfig config;
    config.Parent = chunks;
    config.SpeedMin = 15.0f;
    config.SpeedMax = 20.0f;
    config.AngleMin = 60.0f;
    config.AngleMax = 120.0f;
    FlingUtils::FlingChildren(config, nullptr, engine::Vec3());
  }
  // Only the renderer goes off; the object stays active for the base class's countdown.
  HideMesh();
}
