#include "foundation/FlingUtils.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPool.h"

namespace {

// The speed is drawn before the angle; stored debris patterns depend on that order.
void Launch(engine::Body2D& body, float speedMin, float speedMax, float angleMin, float angleMax) {
  const float speed = engine::Random::Float(speedMin, speedMax);
  const float angle = engine::Random::Float(angleMin, angleMax) * 0.017453292f;
  body.SetVelocity({speed * std::cos(angle), speed * std::sin(angle)});
}

}  // namespace

std::optional<std::vector<engine::SceneObject*>> FlingUtils::SpawnAndFling(const Config& config,
                                                                            engine::Transform* spawnPoint,
                                                                            engine::Vec3 positionOffset) {
  engine::SceneObject* prefab = config.Prefab.Get();
  if (prefab == nullptr) return std::nullopt;
  // AmountMax is included; Int(a, b) never returns b.
  const bool canRaise = config.AmountMax < std::numeric_limits<int>::max();
  const int count = engine::Random::Int(config.AmountMin, canRaise ? config.AmountMax + 1 : config.AmountMax);
  const engine::Vec3 origin = spawnPoint != nullptr ? spawnPoint->PointToWorld(positionOffset) : positionOffset;
  std::vector<engine::SceneObject*> spawned;
  for (int i = 0; i < count; ++i) {
    const float x = engine::Random::Float(-config.OriginVariationX, config.OriginVariationX);
    const float y = engine::Random::Float(-config.OriginVariationY, config.OriginVariationY);
    engine::SceneObject* copy = ObjectPool::Spawn(prefab, origin + engine::Vec3(x, y, 0.0f), engine::Quat());
    if (copy == nullptr) continue;
    if (engine::Body2D* body = copy->Get<engine::Body2D>()) {
      Launch(*body, config.SpeedMin, config.SpeedMax, config.AngleMin, config.AngleMax);
    }
    spawned.push_back(copy);
  }
  return spawned;
}

void FlingUtils::FlingChildren(const ChildrenConfig& config, engine::Transform* spawnPoint,
                               engine::Vec3 positionOffset) {
  (void)spawnPoint;
  (void)positionOffset;
  engine::SceneObject* parent = config.Parent.Get();
  if (parent == nullptr) return;
  engine::Transform& t = parent->Transform();
  const int count = config.AmountMax <= 0 ? t.ChildCount() : engine::Random::Int(config.AmountMin, config.AmountMax);
  for (int i = count - 1; i >= 0; --i) {
    // Re-read each time: a child's activation may change the parent's children.
    if (i >= t.ChildCount()) break;
    engine::SceneObject& child = t.Child(i)->Object();
    child.SetActive(true);
    if (engine::Body2D* body = child.Get<engine::Body2D>()) {
      Launch(*body, config.SpeedMin, config.SpeedMax, config.AngleMin, config.AngleMax);
    }
  }
}

void FlingUtils::FlingObject(const SelfConfig& config, engine::Transform* spawnPoint, engine::Vec3 positionOffset) {
  (void)spawnPoint;
  (void)positionOffset;
  engine::SceneObject* object = config.Object.Get();
  if (object == nullptr) return;
  if (engine::Body2D* body = object->Get<engine::Body2D>()) {
    Launch(*body, config.SpeedMin, config.SpeedMax, config.AngleMin, config.AngleMax);
  }
}

REFLECT_RECORD(FlingUtils::Config) {
  REFLECT_FIELD(Prefab);
  REFLECT_FIELD(SpeedMin);
  REFLECT_FIELD(SpeedMax);
  REFLECT_FIELD(AngleMin);
  REFLECT_FIELD(AngleMax);
  REFLECT_FIELD(OriginVariationX);
  REFLECT_FIELD(OriginVariationY);
  REFLECT_FIELD(AmountMin);
  REFLECT_FIELD(AmountMax);
}

REFLECT_RECORD(FlingUtils::ChildrenConfig) {
  REFLECT_FIELD(Parent);
  REFLECT_FIELD(AmountMin);
  REFLECT_FIELD(AmountMax);
  REFLECT_FIELD(SpeedMin);
  REFLECT_FIELD(SpeedMax);
  REFLECT_FIELD(AngleMin);
  REFLECT_FIELD(AngleMax);
  REFLECT_FIELD(OriginVariationX);
  REFLECT_FIELD(OriginVariationY);
}

REFLECT_RECORD(FlingUtils::SelfConfig) {
  REFLECT_FIELD(Object);
  REFLECT_FIELD(SpeedMin);
  REFLECT_FIELD(SpeedMax);
  REFLECT_FIELD(AngleMin);
  REFLECT_FIELD(AngleMax);
}
