/*
 * Adds its own blood and up to two released extras to the base smash.
 */
#include "combat/CorpseHatcher.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include "world/props/GlobalPrefabDefaults.h"

REFLECT_TYPE(CorpseHatcher, Corpse) {}

void CorpseHatcher::Smash() {
  if (!hitAcid) {
    if (GlobalPrefabDefaults* defaults = GlobalPrefabDefaults::Instance()) {
      defaults->SpawnBlood(Transform().Position(), 40, 40, 15.0f, 20.0f, 75.0f, 105.0f);
    }
  }
  // Each call detaches its pick, so the second cannot choose the same child.
  ReleaseExtra();
  ReleaseExtra();
  Corpse::Smash();
}
