/*
 * Shifts its object by xSpeed times the frame time while the conveyor flag is set: 3 units per
 * second over a 0.02 second frame gives 0.06.
 */
#include "world/platforms/ConveyorMovement.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(ConveyorMovement, engine::Component) {
  REFLECT_FIELD(xSpeed);
  REFLECT_FIELD(ySpeed);
  REFLECT_FIELD(onConveyor);
}

void ConveyorMovement::StartConveyorMove(float x, float y) {
  xSpeed = x;
  ySpeed = y;
  onConveyor = true;
}

// The old speeds remain stored but have no effect, since OnLateFrame checks the flag first.
void ConveyorMovement::StopConveyorMove() { onConveyor = false; }

void ConveyorMovement::OnEnable() { onConveyor = false; }

void ConveyorMovement::OnLateFrame() {
  if (!onConveyor || xSpeed == 0.0f) return;
  engine::Transform& transform = Transform();
  engine::Vec3 position = transform.Position();
  position.x += xSpeed * engine::Time::Delta();
  transform.SetPosition(position);
}
