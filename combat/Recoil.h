#pragma once

#include <cstdint>

#include "combat/HitInstance.h"
#include "combat/Sweep.h"
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Body2D;
class Shape2D;
}  // namespace engine

// Knocks an enemy back along a hit's cardinal direction for a short time, stopping at the
// first terrain ahead; or freezes it in place for that time (or lets its controller do so).
class Recoil final : public engine::Component {
 public:
  enum class States : int32_t { Ready = 0, Frozen = 1, Recoiling = 2 };
  using FreezeEvent = engine::Event<>;
  using CancelRecoilEvent = engine::Event<>;

  // Only terrain stops a push.
  static constexpr uint32_t SweepLayerMask = 256;

  engine::Ref<engine::Body2D> body;
  engine::Ref<engine::Shape2D> bodyCollider;
  bool freezeInPlace = false;
  bool stopVelocityXWhenRecoilingUp = true;
  bool preventRecoilUp = false;
  float recoilSpeedBase = 15.0f;
  float recoilDuration = 0.5f;
  bool skipFreezingByController = false;
  FreezeEvent OnHandleFreeze;
  CancelRecoilEvent OnCancelRecoil;

  bool SkipFreezingByController() const noexcept { return skipFreezingByController; }
  void SetSkipFreezingByController(bool value) noexcept { skipFreezingByController = value; }

  // The authoring defaults.
  void Reset();

  void RecoilByHealthManagerFSMParameters();
  void RecoilByDamage(const HitInstance& damageInstance);
  // `attackDirection` is the cardinal direction of travel of the hit. Ignored while a push or
  // freeze runs.
  void RecoilByDirection(int attackDirection, float attackMagnitude);
  void CancelRecoil();
  void Freeze();
  void SetRecoilSpeed(float newSpeed) noexcept { recoilSpeedBase = newSpeed; }
  bool IsRecoiling() const noexcept { return state != States::Ready; }

  States State() const noexcept { return state; }
  float RecoilTimeRemaining() const noexcept { return recoilTimeRemaining; }

  void OnCreate() override;
  void OnEnable() override;
  void OnPhysicsStep() override;

 private:
  REFLECT_FRIEND;

  void UpdatePhysics(float deltaTime);
  void ZeroBodyVelocity();

  States state = States::Ready;
  float recoilTimeRemaining = 0.0f;
  float recoilSpeed = 0.0f;
  Sweep recoilSweep;
  bool isRecoilSweeping = false;
};
