#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

namespace engine {
class Component;
}
class HealthManager;

// The state-machine actions through which enemy and boss graphs read and steer their health
// manager. Their class and field names are stored in scene data. Each resolves the target's
// health manager on entry, applies once when there is one and finishes; GetHPEveryFrame
// stays active.
class HealthManagerAction : public engine::Action {
 public:
  engine::OwnerObject target;

  void Reset() override;
  void OnEnter() override;

 protected:
  virtual void Apply(HealthManager& healthManager) = 0;
};

// Kills the target's enemy unless it is dead already; every direction counts as rightward.
class InstaDeath final : public HealthManagerAction {
 public:
  engine::FloatParam direction;

  void Reset() override;

 protected:
  void Apply(HealthManager& healthManager) override;
};

class SetBattleScene final : public HealthManagerAction {
 public:
  engine::ObjectParam battleScene;

  void Reset() override;

 protected:
  void Apply(HealthManager& healthManager) override;
};

class SetInvincible final : public HealthManagerAction {
 public:
  engine::BoolParam Invincible;
  engine::IntParam InvincibleFromDirection;

  void Reset() override;

 protected:
  void Apply(HealthManager& healthManager) override;
};

class SetSpecialDeath final : public HealthManagerAction {
 public:
  engine::BoolParam hasSpecialDeath;

  void Reset() override;

 protected:
  void Apply(HealthManager& healthManager) override;
};

class SetSendKilledToObject final : public HealthManagerAction {
 public:
  engine::ObjectParam killedObject;

  void Reset() override;

 protected:
  void Apply(HealthManager& healthManager) override;
};

class SetHP final : public HealthManagerAction {
 public:
  engine::IntParam hp;

  void Reset() override;

 protected:
  void Apply(HealthManager& healthManager) override;
};

// No upper limit, and a dead enemy stays dead.
class AddHP final : public HealthManagerAction {
 public:
  engine::IntParam amount;

  void Reset() override;

 protected:
  void Apply(HealthManager& healthManager) override;
};

// Never kills: hit points at 0 or below wait for the next damaging hit.
class SubtractHP final : public HealthManagerAction {
 public:
  engine::IntParam amount;

  void Reset() override;

 protected:
  void Apply(HealthManager& healthManager) override;
};

class GetHP final : public HealthManagerAction {
 public:
  engine::IntParam storeValue;

  void Reset() override;

 protected:
  void Apply(HealthManager& healthManager) override;
};

class GetHPEveryFrame final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::IntParam storeValue;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  engine::Ref<HealthManager> healthManager_;
};

class GetIsDead final : public HealthManagerAction {
 public:
  engine::BoolParam storeValue;

  void Reset() override;

 protected:
  void Apply(HealthManager& healthManager) override;
};

class SetIsDead final : public HealthManagerAction {
 public:
  engine::BoolParam setValue;

  void Reset() override;

 protected:
  void Apply(HealthManager& healthManager) override;
};

class SetGeoDrop final : public HealthManagerAction {
 public:
  engine::IntParam smallGeo;
  engine::IntParam mediumGeo;
  engine::IntParam largeGeo;

  void Reset() override;

 protected:
  void Apply(HealthManager& healthManager) override;
};

class PreventInvincibleEffect final : public HealthManagerAction {
 public:
  engine::BoolParam preventEffect;

  void Reset() override;

 protected:
  void Apply(HealthManager& healthManager) override;
};

class SetHealthManagerReset final : public HealthManagerAction {
 public:
  engine::BoolParam reset;

  void Reset() override;

 protected:
  void Apply(HealthManager& healthManager) override;
};

class SetDamageOverride final : public HealthManagerAction {
 public:
  engine::BoolParam damageOverride;

  void Reset() override;

 protected:
  void Apply(HealthManager& healthManager) override;
};

class CheckInvincibility final : public HealthManagerAction {
 public:
  engine::BoolParam storeValue;

  void Reset() override;

 protected:
  void Apply(HealthManager& healthManager) override;
};

class SendHealthManagerDeathEvent final : public HealthManagerAction {
 protected:
  void Apply(HealthManager& healthManager) override;
};

// Plays every hit-effect component of the target, health manager or not.
class PlayHitEffects final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::FloatParam attackDirection;

  void Reset() override;
  void OnEnter() override;

 private:
  // Handles, so a receiver destroyed by an earlier one is skipped.
  std::vector<engine::Ref<engine::Component>> hitEffectRecievers_;
};
