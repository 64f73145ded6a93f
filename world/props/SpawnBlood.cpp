/*
 * Collects the action's parameters into one call to GlobalPrefabDefaults. Spawn is kept apart from
 * Finish because SpawnBloodTime calls it repeatedly while its state stays active. OnEnter here
 * finishes even when Spawn found no defaults and did nothing.
 */
#include "world/props/SpawnBlood.h"

#include <cstdint>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "world/props/GlobalPrefabDefaults.h"

REFLECT_ACTION(SpawnBlood, engine::Action) {
  REFLECT_FIELD(spawnPoint);
  REFLECT_FIELD(position);
  REFLECT_FIELD(spawnMin);
  REFLECT_FIELD(spawnMax);
  REFLECT_FIELD(speedMin);
  REFLECT_FIELD(speedMax);
  REFLECT_FIELD(angleMin);
  REFLECT_FIELD(angleMax);
  REFLECT_FIELD(colorOverride);
}

// The counts, speeds and angles are scene data that reset empties.
void SpawnBlood::Reset() {
  spawnPoint = engine::ObjectParam();
  position = engine::Vec3Param(engine::Vec3());
  spawnMin = engine::IntParam();
  spawnMax = engine::IntParam();
  speedMin = engine::FloatParam();
  speedMax = engine::FloatParam();
  angleMin = engine::FloatParam();
  angleMax = engine::FloatParam();
  colorOverride = engine::ColorParam::None();
}

void SpawnBlood::OnEnter() {
  Spawn();
  Finish();
}

void SpawnBlood::Spawn() {
  GlobalPrefabDefaults* defaults = GlobalPrefabDefaults::Instance();
  if (defaults == nullptr) return;
  engine::Vec3 point = position.Value();
  // With a spawn point, position is an offset along the world axes; without one it is the place
  // itself. A point at (10, 4) and an offset of (0, 1) give (10, 5).
  if (const engine::SceneObject* at = spawnPoint.Get()) point = point + at->Transform().Position();
  std::optional<engine::Color> colour;
  // An unset override passes an empty optional, which keeps it distinct from a chosen colour.
  if (!colorOverride.IsNone()) colour = colorOverride.Value();
  // The stored counts are 16-bit: larger values wrap as they always have.
  defaults->SpawnBlood(point, static_cast<int16_t>(spawnMin.Value()), static_cast<int16_t>(spawnMax.Value()),
                       speedMin.Value(), speedMax.Value(), angleMin.Value(), angleMax.Value(), colour);
}
