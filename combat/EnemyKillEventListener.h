#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class EventRegister;
class HealthManager;

// Kills its enemy when a named global event arrives: an overwhelming generic hit that takes the
// health manager's ordinary road (a dead or evading enemy ignores it, armour may block it).
class EnemyKillEventListener final : public engine::Component {
 public:
  engine::Ref<EventRegister> killEvent;
  engine::Ref<HealthManager> healthManager;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnReceivedEvent();
  engine::Ref<EventRegister> subscribedTo_;
  engine::Event<>::Token token_ = 0;
};
