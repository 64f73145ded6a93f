/*
 * Tracks which objects have colliders inside a trigger and picks the nearest one with a clear line
 * to it. The trigger callbacks add and remove entries, OnEnable starts the list afresh, and
 * GetTarget prunes it before searching, so asking for a target can change what IsEnemyInRange
 * reports afterwards.
 */
#include "combat/ZavirEnemyRange.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(ZavirEnemyRange, engine::Component) {
  REFLECT_FIELD_NOSAVE(enemyList);
  REFLECT_METHOD(IsEnemyInRange);
}

namespace {

constexpr uint32_t TerrainMask = 256;
// Squared distance every candidate must beat.
constexpr float FarthestSquared = 99999.0f;

}  // namespace

void ZavirEnemyRange::OnEnable() { enemyList.clear(); }

void ZavirEnemyRange::OnTriggerBegin(engine::Shape2D& other) { enemyList.emplace_back(&other.Object()); }

void ZavirEnemyRange::OnTriggerEnd(engine::Shape2D& other) {
  // Takes out one entry per leaving collider, so an object that entered with two colliders stays
  // listed until both have left.
  const auto at = std::find(enemyList.begin(), enemyList.end(), engine::Ref<engine::SceneObject>(&other.Object()));
  if (at != enemyList.end()) enemyList.erase(at);
}

engine::SceneObject* ZavirEnemyRange::GetTarget() {
  if (enemyList.empty()) return nullptr;
  // Runs backwards so that an erase shifts just the entries already checked.
  for (size_t i = enemyList.size(); i-- > 0;) {
    const engine::SceneObject* entry = enemyList[i].Get();
    if (entry == nullptr || !entry->OwnActive()) enemyList.erase(enemyList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  const engine::Vec3 from = Transform().Position();
  engine::SceneObject* best = nullptr;
  float bestDistance = FarthestSquared;
  for (const engine::Ref<engine::SceneObject>& ref : enemyList) {
    engine::SceneObject* entry = ref.Get();
    if (entry == nullptr) continue;
    const engine::Vec3 to = entry->Transform().Position();
    if (engine::Physics2D::Linecast(engine::Vec2(from), engine::Vec2(to), TerrainMask)) continue;
    // Squared lengths sort like real ones: an offset of (3, 4, 0) gives 25.
    const float distance = (to - from).SqrMagnitude();
    if (distance < bestDistance) {
      bestDistance = distance;
      best = entry;
    }
  }
  return best;
}
