/*
 * Ties three listeners on a TriggerEnterEvent to the time a state is active, turning each report
 * into a machine event. Entry subscribes and exit or destruction unsubscribes, with `subscribed_`
 * remembering which reporter holds the listeners.
 */
#include "world/triggers/TriggerEnterEventSubscribe.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(TriggerEnterEventSubscribe, engine::Action) {
  REFLECT_FIELD(trigger);
  REFLECT_FIELD(triggerEnteredEvent);
  REFLECT_FIELD(triggerExitedEvent);
  REFLECT_FIELD(triggerStayedEvent);
}

// A machine destroyed mid-state never leaves it: the reporter must not keep calling in.
TriggerEnterEventSubscribe::~TriggerEnterEventSubscribe() { Unsubscribe(); }

// `trigger` is scene data that reset leaves alone.
void TriggerEnterEventSubscribe::Reset() {
  triggerEnteredEvent = engine::EventRef();
  triggerExitedEvent = engine::EventRef();
  triggerStayedEvent = engine::EventRef();
}

void TriggerEnterEventSubscribe::OnEnter() {
  if (!trigger.IsNone()) {
    // Listeners does not reject duplicates, so entering again without this would send each event
    // twice.
    Unsubscribe();
    if (TriggerEnterEvent* reporter = trigger.Get()) {
      reporter->OnTriggerEntered.Add(*this, &TriggerEnterEventSubscribe::TriggerEntered);
      reporter->OnTriggerExited.Add(*this, &TriggerEnterEventSubscribe::TriggerExited);
      reporter->OnTriggerStayed.Add(*this, &TriggerEnterEventSubscribe::TriggerStayed);
      subscribed_ = engine::Ref<TriggerEnterEvent>(reporter);
    }
  }
  // Finishing does not unsubscribe: the listeners keep sending events until the state is left.
  Finish();
}

void TriggerEnterEventSubscribe::OnExit() {
  if (!trigger.IsNone()) Unsubscribe();
}

// Can be called repeatedly: the handle is emptied at the end, and an empty or dead one skips the
// removals.
void TriggerEnterEventSubscribe::Unsubscribe() {
  if (TriggerEnterEvent* reporter = subscribed_.Get()) {
    reporter->OnTriggerEntered.Remove(*this, &TriggerEnterEventSubscribe::TriggerEntered);
    reporter->OnTriggerExited.Remove(*this, &TriggerEnterEventSubscribe::TriggerExited);
    reporter->OnTriggerStayed.Remove(*this, &TriggerEnterEventSubscribe::TriggerStayed);
  }
  subscribed_.Reset();
}

// The collider and sender go unused, but the signature has to match the reporter's CollisionEvent
// for Add and Remove to accept the handler.
void TriggerEnterEventSubscribe::TriggerEntered(engine::Shape2D&, engine::SceneObject&) {
  SendEvent(triggerEnteredEvent);
}

void TriggerEnterEventSubscribe::TriggerExited(engine::Shape2D&, engine::SceneObject&) {
  SendEvent(triggerExitedEvent);
}

void TriggerEnterEventSubscribe::TriggerStayed(engine::Shape2D&, engine::SceneObject&) {
  SendEvent(triggerStayedEvent);
}
