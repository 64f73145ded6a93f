#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"

class EventRegister;

namespace engine {
class SceneObject;
class ToolkitSprite;
}  // namespace engine

// A placed marker that, when its chance holds, slides by `moveBy` while its sprite fades from
// `startColor` to `endColor`, then puts the prepared enemy in its place and retires. It runs at
// most once; a failed chance or the kill event retires it at once, leaving the enemy inactive.
class EnemySpawner final : public engine::Component {
 public:
  // Raised once with the released enemy.
  engine::Event<engine::SceneObject*> OnEnemySpawned;

  engine::Ref<engine::SceneObject> enemyPrefab;
  // A plain copy of the template, made inactive at creation.
  engine::Ref<engine::SceneObject> spawnedEnemy;
  float spawnChance = 0.75f;
  engine::Ease easeType = engine::Ease::SineOut;
  engine::Vec3 moveBy{0.0f, -8.0f, -16.98f};
  float easeTime = 1.0f;  // seconds
  float elapsed = 0.0f;
  bool isComplete = false;
  engine::Color startColor{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Color endColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Ref<EventRegister> killEvent;
  engine::Ref<engine::ToolkitSprite> sprite;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void Release();

  engine::Ref<EventRegister> subscribedKillEvent_;
  int killToken_ = -1;
};
