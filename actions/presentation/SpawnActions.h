#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Spawners that throw out copies of a template: taken from the global pool or copied, placed
// at a spawn point with a spread, launched with a random velocity, once on entry or in a
// stream. Counts include both ends; a spread or scale parameter counts only when scene data
// set it (absent or none means unused). Spread and stream timers belong to the action, not to
// one stay in the state.
class SpawnerAction : public engine::RigidBodyAction {
 public:
  // Working: the last launch velocity, and whether any spread was ever applied.
  float vectorX = 0.0f;
  float vectorY = 0.0f;
  bool originAdjusted = false;

  // Spawn point's world position plus `position` (when not none), else `position`, else 0.
  static engine::Vec3 BasePosition(const engine::ObjectParam& spawnPoint, const engine::Vec3Param& position);

 protected:
  // A random count in [min, max], both ends included; never below 0.
  static int DrawCount(const engine::IntParam& min, const engine::IntParam& max);
  static bool Present(const engine::ParamBase& p) { return !p.IsAbsent() && !p.IsNone(); }
  // One instance at `at` with no rotation: from the global pool, or a new copy.
  static engine::SceneObject* Make(engine::SceneObject& prefab, bool pooled, engine::Vec3 at);
  // X then Y spread; the position is written once Y is present or any spread was ever applied.
  void SpreadXY(engine::SceneObject& o, const engine::FloatParam& x, const engine::FloatParam& y);
  // One value for x and y, each its own draw.
  static void SpreadOne(engine::SceneObject& o, const engine::FloatParam& v);
  // Speed, then angle in degrees; stored in vectorX, vectorY.
  engine::Vec2 DrawVelocity(const engine::FloatParam& speedMin, const engine::FloatParam& speedMax,
                            const engine::FloatParam& angleMin, const engine::FloatParam& angleMax);
  // x, then y.
  engine::Vec2 DrawAxisVelocity(const engine::FloatParam& minX, const engine::FloatParam& maxX,
                                const engine::FloatParam& minY, const engine::FloatParam& maxY);
  // Caches the instance's body (warning when it has none) and gives it `velocity`.
  void Launch(engine::SceneObject& o, engine::Vec2 velocity);
  // f in [scaleMin, scaleMax] when both are present; local scale (f, f, f) unless f is 1.
  static void RandomScale(engine::SceneObject& o, const engine::FloatParam& scaleMin,
                          const engine::FloatParam& scaleMax);
  // Adds the frame's scaled time; true (timer back to 0) when it reached `frequency`.
  static bool Tick(float& timer, const engine::FloatParam& frequency);
};


class FlingObjectsFromGlobalPool final : public SpawnerAction {
 public:
  engine::ObjectParam gameObject;
  engine::ObjectParam spawnPoint;
  engine::Vec3Param position;
  engine::IntParam spawnMin;
  engine::IntParam spawnMax;
  engine::FloatParam speedMin;
  engine::FloatParam speedMax;
  engine::FloatParam angleMin;
  engine::FloatParam angleMax;
  engine::FloatParam originVariationX;
  engine::FloatParam originVariationY;
  engine::StringParam FSM;
  engine::StringParam FSMEvent;
  void Reset() override;
  void OnEnter() override;
};

class FlingObjectsFromGlobalPoolTime final : public SpawnerAction {
 public:
  engine::ObjectParam gameObject;
  engine::ObjectParam spawnPoint;
  engine::Vec3Param position;
  engine::FloatParam frequency;
  engine::IntParam spawnMin;
  engine::IntParam spawnMax;
  engine::FloatParam speedMin;
  engine::FloatParam speedMax;
  engine::FloatParam angleMin;
  engine::FloatParam angleMax;
  engine::FloatParam originVariationX;
  engine::FloatParam originVariationY;
  float timer = 0.0f;
  void Reset() override;
  void OnFrame() override;
};

class FlingObjectsFromGlobalPoolVel final : public SpawnerAction {
 public:
  engine::ObjectParam gameObject;
  engine::ObjectParam spawnPoint;
  engine::Vec3Param position;
  engine::IntParam spawnMin;
  engine::IntParam spawnMax;
  engine::FloatParam speedMinX;
  engine::FloatParam speedMaxX;
  engine::FloatParam speedMinY;
  engine::FloatParam speedMaxY;
  engine::FloatParam originVariationX;
  engine::FloatParam originVariationY;
  void Reset() override;
  void OnEnter() override;
};

// Pooled geo that flashes as it flies out.
class FlingFlashingGeo final : public SpawnerAction {
 public:
  engine::ObjectParam gameObject;
  engine::ObjectParam spawnPoint;
  engine::Vec3Param position;
  engine::IntParam spawnMin;
  engine::IntParam spawnMax;
  engine::FloatParam speedMin;
  engine::FloatParam speedMax;
  engine::FloatParam angleMin;
  engine::FloatParam angleMax;
  engine::FloatParam originVariationX;
  engine::FloatParam originVariationY;
  void Reset() override;
  void OnEnter() override;
};

class SpawnRandomObjects final : public SpawnerAction {
 public:
  engine::ObjectParam gameObject;
  engine::ObjectParam spawnPoint;
  engine::Vec3Param position;
  engine::IntParam spawnMin;
  engine::IntParam spawnMax;
  engine::FloatParam speedMin;
  engine::FloatParam speedMax;
  engine::FloatParam angleMin;
  engine::FloatParam angleMax;
  engine::FloatParam originVariation;
  void Reset() override;
  void OnEnter() override;
};

class SpawnRandomObjectsV2 final : public SpawnerAction {
 public:
  engine::ObjectParam gameObject;
  engine::ObjectParam spawnPoint;
  engine::Vec3Param position;
  engine::IntParam spawnMin;
  engine::IntParam spawnMax;
  engine::FloatParam speedMin;
  engine::FloatParam speedMax;
  engine::FloatParam angleMin;
  engine::FloatParam angleMax;
  engine::FloatParam originVariationX;
  engine::FloatParam originVariationY;
  void Reset() override;
  void OnEnter() override;
};

class SpawnRandomObjectsVelocity final : public SpawnerAction {
 public:
  engine::ObjectParam gameObject;
  engine::ObjectParam spawnPoint;
  engine::Vec3Param position;
  engine::IntParam spawnMin;
  engine::IntParam spawnMax;
  engine::FloatParam speedMinX;
  engine::FloatParam speedMaxX;
  engine::FloatParam speedMinY;
  engine::FloatParam speedMaxY;
  engine::FloatParam originVariationX;
  engine::FloatParam originVariationY;
  void Reset() override;
  void OnEnter() override;
};

class SpawnRandomObjectsOverTime final : public SpawnerAction {
 public:
  engine::ObjectParam gameObject;
  engine::ObjectParam spawnPoint;
  engine::Vec3Param position;
  engine::FloatParam frequency;
  engine::IntParam spawnMin;
  engine::IntParam spawnMax;
  engine::FloatParam speedMin;
  engine::FloatParam speedMax;
  engine::FloatParam angleMin;
  engine::FloatParam angleMax;
  engine::FloatParam originVariation;
  float timer = 0.0f;
  void Reset() override;
  void OnFrame() override;
};

class SpawnRandomObjectsOverTimeV2 final : public SpawnerAction {
 public:
  engine::ObjectParam gameObject;
  engine::ObjectParam spawnPoint;
  engine::Vec3Param position;
  engine::FloatParam frequency;
  engine::IntParam spawnMin;
  engine::IntParam spawnMax;
  engine::FloatParam speedMin;
  engine::FloatParam speedMax;
  engine::FloatParam angleMin;
  engine::FloatParam angleMax;
  engine::FloatParam originVariationX;
  engine::FloatParam originVariationY;
  engine::FloatParam scaleMin;
  engine::FloatParam scaleMax;
  float timer = 0.0f;
  void Reset() override;
  void OnFrame() override;
};

// One pooled instance at the spawn point, turned by `rotation`, the spawn point's angles, or
// (0, 1, 0).
class SpawnObjectFromGlobalPool final : public engine::Action {
 public:
  engine::ObjectParam gameObject;
  engine::ObjectParam spawnPoint;
  engine::Vec3Param position;
  engine::Vec3Param rotation;
  engine::ObjectParam storeObject;
  void Reset() override;
  void OnEnter() override;
};

class SpawnObjectFromGlobalPoolOverTime final : public engine::Action {
 public:
  engine::ObjectParam gameObject;
  engine::ObjectParam spawnPoint;
  engine::Vec3Param position;
  engine::Vec3Param rotation;
  engine::FloatParam frequency;
  float timer = 0.0f;
  void Reset() override;
  void OnFrame() override;
};

class SpawnObjectFromGlobalPoolOverTimeV2 final : public engine::Action {
 public:
  engine::ObjectParam gameObject;
  engine::ObjectParam spawnPoint;
  engine::Vec3Param position;
  engine::Vec3Param rotation;
  engine::FloatParam frequency;
  engine::FloatParam scaleMin;
  engine::FloatParam scaleMax;
  float timer = 0.0f;
  void Reset() override;
  void OnFrame() override;
};
