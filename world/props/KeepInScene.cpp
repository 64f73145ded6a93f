/*
 * Clamps the object's x and y to the room on each frame, using upper bounds copied from the game
 * manager at start and at each enable.
 */
#include "world/props/KeepInScene.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"

REFLECT_TYPE(KeepInScene, engine::Component) {
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD(minX);
  REFLECT_FIELD(maxX);
  REFLECT_FIELD(minY);
  REFLECT_FIELD(maxY);
}

namespace {

// The lower bound wins when the bounds cross (a room smaller than the margins).
float Clamp(float value, float low, float high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

}  // namespace

void KeepInScene::TakeSceneSize() {
  GameManager* manager = GameManager::instance();
  gm = engine::Ref<GameManager>(manager);
  // Without a manager, maxX and maxY keep the values they had before.
  if (manager == nullptr) return;
  maxX = manager->sceneWidth;
  maxY = manager->sceneHeight;
}

void KeepInScene::OnCreate() { transform_ = &Transform(); }

void KeepInScene::OnStart() { TakeSceneSize(); }

void KeepInScene::OnEnable() { TakeSceneSize(); }

void KeepInScene::OnFrame() {
  const engine::Vec3 position = transform_->Position();
  const engine::Vec3 kept(Clamp(position.x, minX, maxX), Clamp(position.y, minY, maxY), position.z);
  // Written only when the clamp changed something; with minX 0, an x of -2 becomes 0, while z
  // passes through untouched.
  if (kept != position) transform_->SetPosition(kept);
}
