#include "world/props/SpawnBloodTime.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(SpawnBloodTime, SpawnBlood) { REFLECT_FIELD(delay); }

void SpawnBloodTime::Reset() {
  SpawnBlood::Reset();
  delay = engine::FloatParam(0.1f);
  nextSpawnTime = 0.0f;
}

// Entering neither spawns nor finishes, and keeps the next time of the last visit.
void SpawnBloodTime::OnEnter() {}

void SpawnBloodTime::OnFrame() {
  const float now = engine::Time::Now();
  if (now <= nextSpawnTime) return;
  nextSpawnTime = now + delay.Value();
  Spawn();
}
