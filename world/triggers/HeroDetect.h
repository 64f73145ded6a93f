#pragma once

#include "engine/core/Component.h"
#include "world/triggers/Listeners.h"

namespace engine {
class Shape2D;
}

// A bare trigger reporter: every collider that enters or leaves. It does not filter; the
// object's physics layer decides what can reach it.
class HeroDetect final : public engine::Component {
 public:
  using ColliderEvent = void(engine::Shape2D& collider);

  Listeners<ColliderEvent> OnEnter;
  Listeners<ColliderEvent> OnExit;

  void OnTriggerBegin(engine::Shape2D& other) override { OnEnter.Raise(other); }
  void OnTriggerEnd(engine::Shape2D& other) override { OnExit.Raise(other); }
};
