#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"
#include "world/triggers/TriggerEnterEvent.h"

// While its state is active, sends its machine an event for each entry, exit and stay that a
// TriggerEnterEvent reports.
class TriggerEnterEventSubscribe final : public engine::Action {
 public:
  engine::AssetParam<TriggerEnterEvent> trigger;
  engine::EventRef triggerEnteredEvent;
  engine::EventRef triggerExitedEvent;
  engine::EventRef triggerStayedEvent;

  ~TriggerEnterEventSubscribe() override;

  void Reset() override;
  void OnEnter() override;
  void OnExit() override;

 private:
  void Unsubscribe();
  void TriggerEntered(engine::Shape2D& collider, engine::SceneObject& sender);
  void TriggerExited(engine::Shape2D& collider, engine::SceneObject& sender);
  void TriggerStayed(engine::Shape2D& collider, engine::SceneObject& sender);

  // The reporter listened to, so that leaving removes the listeners from that one even when
  // the parameter has been pointed elsewhere meanwhile.
  engine::Ref<TriggerEnterEvent> subscribed_;
};
