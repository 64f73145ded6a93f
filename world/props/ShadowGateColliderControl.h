#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class EventRegister;

// A shadow gate: once the shadow dash is owned, its blocking collider gives way while the hero
// dashes. The gate's event register re-checks the dash, for a dash obtained in the room.
class ShadowGateColliderControl : public engine::Component {
 public:
  engine::Ref<engine::Shape2D> disableCollider;
  bool unlocked = false;
  engine::Ref<EventRegister> eventRegister;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

 private:
  void CheckUnlocked();

  engine::Event<>::Token registerToken_ = 0;
};
