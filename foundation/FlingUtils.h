#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"

namespace engine {
class Transform;
}

// Launches debris: pooled copies of a template, the children of an object, or one object.
// Every launch draws the speed and then the angle (degrees counter-clockwise from +x) from the
// game's random source; objects without a 2D body are placed or activated but not launched.
class FlingUtils final {
 public:
  struct Config {
    engine::Ref<engine::SceneObject> Prefab;
    float SpeedMin = 0.0f;
    float SpeedMax = 0.0f;
    float AngleMin = 0.0f;
    float AngleMax = 0.0f;
    float OriginVariationX = 0.0f;
    float OriginVariationY = 0.0f;
    int AmountMin = 0;
    int AmountMax = 0;
  };

  struct ChildrenConfig {
    engine::Ref<engine::SceneObject> Parent;
    int AmountMin = 0;
    int AmountMax = 0;
    float SpeedMin = 0.0f;
    float SpeedMax = 0.0f;
    float AngleMin = 0.0f;
    float AngleMax = 0.0f;
    // Kept for stored data; children are launched where they are.
    float OriginVariationX = 0.0f;
    float OriginVariationY = 0.0f;
  };

  struct SelfConfig {
    engine::Ref<engine::SceneObject> Object;
    float SpeedMin = 0.0f;
    float SpeedMax = 0.0f;
    float AngleMin = 0.0f;
    float AngleMax = 0.0f;
  };

  FlingUtils() = delete;

  // AmountMin..AmountMax copies (both included) at `positionOffset` taken from spawnPoint's
  // local space (world space without one), each offset by up to the origin variation. Draw
  // order per copy: x offset, y offset, then speed and angle when it has a body. None without
  // a template.
  static std::optional<std::vector<engine::SceneObject*>> SpawnAndFling(const Config& config,
                                                                         engine::Transform* spawnPoint,
                                                                         engine::Vec3 positionOffset);
  // Activates and launches children from the last index down: all of them when AmountMax is 0
  // or less, else AmountMin up to AmountMax excluded; a count above the number of children
  // touches none. Positions are left alone.
  static void FlingChildren(const ChildrenConfig& config, engine::Transform* spawnPoint, engine::Vec3 positionOffset);
  static void FlingObject(const SelfConfig& config, engine::Transform* spawnPoint, engine::Vec3 positionOffset);
};
