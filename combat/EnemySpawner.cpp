/*
 * Prepares an inactive enemy when the marker is created, rolls the spawn chance at start, then
 * moves and recolours the marker until the ease time has passed and the enemy takes its place. The
 * tween does the moving while OnFrame keeps its own clock for the colour, so the two agree only
 * through the shared easeTime. Release and the kill event both end by deactivating the marker.
 */
#include "combat/EnemySpawner.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/Variable.h"
#include "engine/fsm/VariableTable.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "engine/sprites/ToolkitSprite.h"
#include "engine/tween/Tween.h"
#include "foundation/EventRegister.h"
#include "foundation/FSMUtility.h"

REFLECT_TYPE(EnemySpawner, engine::Component) {
  REFLECT_FIELD(enemyPrefab);
  REFLECT_FIELD(spawnedEnemy);
  REFLECT_FIELD(spawnChance);
  REFLECT_FIELD(easeType);
  REFLECT_FIELD(moveBy);
  REFLECT_FIELD(easeTime);
  REFLECT_FIELD_NOSAVE(elapsed);
  REFLECT_FIELD_NOSAVE(isComplete);
  REFLECT_FIELD(startColor);
  REFLECT_FIELD(endColor);
  REFLECT_FIELD(killEvent);
}

void EnemySpawner::OnCreate() {
  sprite = Object().Get<engine::ToolkitSprite>();
  if (engine::ToolkitSprite* s = sprite.Get()) s->SetColor(startColor);
  if (engine::SceneObject* prefab = enemyPrefab.Get()) {
    engine::SceneObject& enemy = engine::Instantiate(*prefab);
    enemy.SetActive(false);
    spawnedEnemy = &enemy;
  }
}

void EnemySpawner::OnStart() {
  // A roll above the chance retires the marker: at 0.75 a roll of 0.9 stops here and 0.5 goes on.
  // The early return also skips the kill subscription and the tween.
  if (engine::Random::Float(0.0f, 1.0f) > spawnChance) {
    Object().SetActive(false);
    return;
  }
  if (EventRegister* reg = killEvent.Get()) {
    // Kept apart from killEvent so that OnDestroy removes the token from the register that issued
    // it, even if the field has changed since.
    subscribedKillEvent_ = reg;
    killToken_ = reg->OnReceivedEvent.Add(*this, [this] { Object().SetActive(false); });
  }
  engine::Tween::MoveBy(Object(), moveBy, easeTime, easeType);
}

void EnemySpawner::OnFrame() {
  if (isComplete) return;
  elapsed += engine::Time::Delta();
  // A zero ease time would divide by zero; it means "already at the end colour".
  const float t = easeTime > 0.0f ? std::clamp(elapsed / easeTime, 0.0f, 1.0f) : 1.0f;
  if (engine::ToolkitSprite* s = sprite.Get()) {
    // The blend is linear whatever easeType says: black to white over 1 s stands at 0.25 grey
    // after 0.25 s.
    s->SetColor(engine::Color(startColor.r + (endColor.r - startColor.r) * t,
                              startColor.g + (endColor.g - startColor.g) * t,
                              startColor.b + (endColor.b - startColor.b) * t,
                              startColor.a + (endColor.a - startColor.a) * t));
  }
  if (elapsed > easeTime) Release();
}

void EnemySpawner::OnDestroy() {
  if (EventRegister* reg = subscribedKillEvent_.Get(); reg != nullptr && killToken_ >= 0) {
    reg->OnReceivedEvent.Remove(killToken_);
  }
  killToken_ = -1;
}

void EnemySpawner::Release() {
  isComplete = true;
  if (engine::SceneObject* enemy = spawnedEnemy.Get()) {
    const engine::Transform& own = Transform();
    // Read only now, after the slide, so the enemy appears where the marker ended and not where it
    // was placed.
    enemy->Transform().SetPosition(own.Position());
    enemy->Transform().SetLocalScale(own.LocalScale());
    // Activated before the event is raised, so listeners receive an enemy that is already placed
    // and active.
    enemy->SetActive(true);
    OnEnemySpawned.Raise(enemy);
    if (engine::Machine* chaser = FSMUtility::LocateFSM(enemy, "chaser")) {
      if (engine::Variable* alert = chaser->Variables().Find("Start Alert", engine::VarType::Bool)) {
        (void)alert->Set(engine::Variant(true));
      }
    }
  }
  Object().SetActive(false);
}
