#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {
class Body2D;
}  // namespace engine

// A loose crystal shard: it bounces off whatever hits it while it moves fast enough, rides the
// conveyor belts sideways, and returns to where it started when it falls out of the room.
class DropCrystal : public engine::Component {
 public:
  float bounceFactor = 0.0f;
  float speedThreshold = 1.0f;
  float speed = 0.0f;
  float animTimer = 0.0f;
  engine::Vec2 velocity;
  engine::Vec2 lastPos;
  engine::Ref<engine::Body2D> rb;
  int chooser = 0;
  bool bouncing = true;
  int stepCounter = 0;
  float xSpeed = 0.0f;
  float ySpeed = 0.0f;
  bool onConveyor = false;
  engine::Vec3 startPos;

  // Called by the conveyor belts while the crystal lies on them; only the x speed carries it.
  void StartConveyorMove(float c_xSpeed, float c_ySpeed);
  void StopConveyorMove();

  void OnContactBegin(const engine::Contact2D& collision) override;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnLateFrame() override;
};
