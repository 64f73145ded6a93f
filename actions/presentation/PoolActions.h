#pragma once

#include "actions/presentation/SpawnActions.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/render/Sprite.h"

// Launches one object with a random speed and angle.
class FlingObject final : public SpawnerAction {
 public:
  engine::OwnerObject flungObject;
  engine::FloatParam speedMin;
  engine::FloatParam speedMax;
  engine::FloatParam angleMin;
  engine::FloatParam angleMax;
  void Reset() override;
  void OnEnter() override;
};

// Launches every child of a container, which stay its children; `adjustPosition` moves each
// by that offset or, with `randomisePosition`, by a random amount up to it on x and y.
class FlingObjects final : public SpawnerAction {
 public:
  engine::ObjectParam containerObject;
  engine::Vec3Param adjustPosition;
  engine::BoolParam randomisePosition;
  engine::FloatParam speedMin;
  engine::FloatParam speedMax;
  engine::FloatParam angleMin;
  engine::FloatParam angleMax;
  void Reset() override;
  void OnEnter() override;
};

// Hands out ready instances that wait as the children of a pool object: each picked child is
// activated, launched and detached, so it leaves the pool for good.
class SpawnFromPool final : public SpawnerAction {
 public:
  engine::ObjectParam pool;
  engine::Vec3Param adjustPosition;
  engine::IntParam spawnMin;
  engine::IntParam spawnMax;
  engine::FloatParam speedMin;
  engine::FloatParam speedMax;
  engine::FloatParam angleMin;
  engine::FloatParam angleMax;
  void Reset() override;
  void OnEnter() override;
};

class SpawnFromPoolV2 final : public SpawnerAction {
 public:
  engine::ObjectParam pool;
  engine::Vec3Param setPosition;
  engine::IntParam spawnMin;
  engine::IntParam spawnMax;
  engine::FloatParam speedMin;
  engine::FloatParam speedMax;
  engine::FloatParam angleMin;
  engine::FloatParam angleMax;
  engine::StringParam FSM;
  engine::StringParam FSMEvent;
  void Reset() override;
  void OnEnter() override;
};

// Fills a pool object with `amount` new copies of a template, spread around its position.
class CreatePoolObjects final : public SpawnerAction {
 public:
  engine::ObjectParam gameObject;
  engine::ObjectParam pool;
  engine::Vec3Param position;
  engine::IntParam amount;
  engine::FloatParam originVariationX;
  engine::FloatParam originVariationY;
  bool deactivate = false;
  void Reset() override;
  void OnEnter() override;
};

// Both hand the owner back to the global pool.
class CreatePool final : public engine::Action {
 public:
  void OnEnter() override;
};

class RecycleSelf final : public engine::Action {
 public:
  void OnEnter() override;
};

// Makes its copy when the machine is created, so that entering the state costs no copy; a
// second entry makes a new one.
class CreateObjectPreInst final : public engine::Action {
 public:
  engine::ObjectParam gameObject;
  engine::ObjectParam spawnPoint;
  engine::Vec3Param position;
  engine::Vec3Param rotation;
  engine::ObjectParam storeObject;
  engine::BoolParam networkInstantiate;
  engine::IntParam networkGroup;
  void Reset() override;
  void OnWake() override;
  void OnEnter() override;

 private:
  engine::Ref<engine::SceneObject> preInstantiated_;
};

// Shows the item-got message: a copy of the template made in advance (its "Icon" child showing
// the item's sprite), and an event register so the owner hears "GET ITEM MSG END".
class CreateUIMsgGetItem final : public engine::Action {
 public:
  engine::ObjectParam gameObject;
  engine::ObjectParam storeObject;
  engine::AssetParam<engine::Sprite> sprite;
  void Reset() override;
  void OnWake() override;
  void OnEnter() override;

 private:
  bool SetIcon(engine::SceneObject& message) const;
  bool iconSet_ = false;
};
