#pragma once

#include <cstdint>
#include <vector>

#include "combat/RequiredReferences.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/reflect/ReflectFriend.h"

class SpriteAnimator;

namespace engine {
class Body2D;
class MeshDraw;
class Transform;
}  // namespace engine

// A decoy bat of one boss fight. The flock hides until the boss is awake, is sent out from the
// `zavir` point to flutter in bursts inside the arena box, and is brought back there, where
// each bat plays its end clip and hides. Scene data drives the whole flock through the static
// operations, which reach every enabled bat.
class FakeBat final : public engine::Component {
 public:
  enum class States : int32_t { WaitingForBossAwake = 0, Dormant = 1, In = 2, Out = 3 };

  static constexpr float Z = 0.0f;
  // The arena box the bats flutter in, in world units.
  static constexpr float ArenaMinX = 73.0f;
  static constexpr float ArenaMaxX = 99.0f;
  static constexpr float ArenaMinY = 8.0f;
  static constexpr float ArenaMaxY = 15.0f;

  engine::Ref<engine::Body2D> body;
  engine::Ref<engine::MeshDraw> meshRenderer;
  engine::Ref<SpriteAnimator> spriteAnimator;
  States state = States::WaitingForBossAwake;
  float turnCooldown = 0.0f;
  engine::Ref<engine::Transform> zavir;

  // Enabled bats in the order they were enabled. Entries may read absent.
  static inline std::vector<engine::Ref<FakeBat>> fakeBats;

  // Start-up hook before the first scene: a fresh, empty list.
  static void Init();
  static void NotifyAllBossAwake();
  static void SendAllOut();
  static void BringAllIn();

  void NotifyBossAwake() { state = States::Dormant; }
  // Only while dormant.
  void SendOut();
  // In any state.
  void BringIn();

  // Turns the bat to face `sign` (1 right, -1 left). Without `snap` the turn clip plays, and
  // no turn happens while the turn cool-down runs.
  void FaceDirection(float sign, bool snap);
  // Adds `acceleration`, scaled to the frame's share of a physics step, and clamps each
  // component of the velocity to plus or minus that component of `limit`.
  void Accelerate(engine::Vec2 acceleration, engine::Vec2 limit);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  REFLECT_FRIEND;

  engine::Routine SendOutRoutine();
  engine::Routine BringInRoutine();
  engine::Vec2 Velocity() const;
  void SetVelocity(engine::Vec2 value);
  void SetShown(bool shown);
  void FaceVelocity();

  engine::RoutineHandle sendOutRoutine_;
  engine::RoutineHandle bringInRoutine_;
  RequiredReferences required_;
};
