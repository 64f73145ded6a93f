/*
 * Turns button states into state machine events through one shared check. Entry fetches the game
 * manager and input handler, and each frame then runs the check, which reads the single action
 * picked by the listener's function pointer. Derived listeners change the flow only through small
 * hooks: a gate that can block the check, a store for the held state, and two switches for
 * checking on entry and stopping there. The reflection blocks expose the inherited fields under
 * each concrete listener.
 */
#include "actions/flow/ListenForButtons.h"

#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "input/InputHandler.h"

// The common fields live in the base, which is not an action of its own.
#define EMBERWAKE_LISTENER_FIELD(f) reflect.Field(#f, static_cast<decltype(Self::f) Self::*>(&Self::f))
// The cast above is needed because the address of an inherited member, even when named through
// Self, has the base class's member pointer type. The last entry has no semicolon, as the place of
// use supplies it.
#define EMBERWAKE_LISTENER_FIELDS          \
  EMBERWAKE_LISTENER_FIELD(eventTarget);   \
  EMBERWAKE_LISTENER_FIELD(wasPressed);    \
  EMBERWAKE_LISTENER_FIELD(wasReleased);   \
  EMBERWAKE_LISTENER_FIELD(isPressed);     \
  EMBERWAKE_LISTENER_FIELD(isNotPressed)

REFLECT_ACTION(ListenForAttack, engine::Action) { EMBERWAKE_LISTENER_FIELDS; }
REFLECT_ACTION(ListenForBackdash, engine::Action) { EMBERWAKE_LISTENER_FIELDS; }
REFLECT_ACTION(ListenForCast, engine::Action) {
  EMBERWAKE_LISTENER_FIELDS;
  REFLECT_FIELD(activeBool);
  REFLECT_FIELD(stateEntryOnly);
}
REFLECT_ACTION(ListenForDash, engine::Action) { EMBERWAKE_LISTENER_FIELDS; }
REFLECT_ACTION(ListenForDown, engine::Action) {
  EMBERWAKE_LISTENER_FIELDS;
  // These two fields are inherited from ListenForVertical, so they need the casting macro too.
  EMBERWAKE_LISTENER_FIELD(isPressedBool);
  EMBERWAKE_LISTENER_FIELD(stateEntryOnly);
}
REFLECT_ACTION(ListenForDreamNail, engine::Action) {
  EMBERWAKE_LISTENER_FIELDS;
  REFLECT_FIELD(activeBool);
}
REFLECT_ACTION(ListenForInventory, engine::Action) { EMBERWAKE_LISTENER_FIELDS; }
REFLECT_ACTION(ListenForJump, engine::Action) { EMBERWAKE_LISTENER_FIELDS; }
REFLECT_ACTION(ListenForLeft, engine::Action) { EMBERWAKE_LISTENER_FIELDS; }
REFLECT_ACTION(ListenForMenuCancel, engine::Action) { EMBERWAKE_LISTENER_FIELDS; }
REFLECT_ACTION(ListenForMenuSubmit, engine::Action) { EMBERWAKE_LISTENER_FIELDS; }
REFLECT_ACTION(ListenForPaneLeft, engine::Action) { EMBERWAKE_LISTENER_FIELDS; }
REFLECT_ACTION(ListenForPaneRight, engine::Action) { EMBERWAKE_LISTENER_FIELDS; }
REFLECT_ACTION(ListenForQuickCast, engine::Action) { EMBERWAKE_LISTENER_FIELDS; }
REFLECT_ACTION(ListenForQuickMap, engine::Action) { EMBERWAKE_LISTENER_FIELDS; }
REFLECT_ACTION(ListenForRight, engine::Action) { EMBERWAKE_LISTENER_FIELDS; }
REFLECT_ACTION(ListenForRsDown, engine::Action) { EMBERWAKE_LISTENER_FIELDS; }
REFLECT_ACTION(ListenForRsUp, engine::Action) { EMBERWAKE_LISTENER_FIELDS; }
REFLECT_ACTION(ListenForSuperdash, engine::Action) { EMBERWAKE_LISTENER_FIELDS; }
REFLECT_ACTION(ListenForUp, engine::Action) {
  EMBERWAKE_LISTENER_FIELDS;
  EMBERWAKE_LISTENER_FIELD(isPressedBool);
  EMBERWAKE_LISTENER_FIELD(stateEntryOnly);
}

void ListenForButton::Reset() { eventTarget = engine::EventTarget(); }

void ListenForCast::Reset() {
  ListenForButton::Reset();
  // None opens the gate, so after a reset the listener is not tied to a bool.
  activeBool = engine::BoolParam::None();
}

void ListenForDreamNail::Reset() {
  ListenForButton::Reset();
  activeBool = engine::BoolParam::None();
}

void ListenForButton::OnEnter() {
  GameManager* gm = GameManager::instance();
  gameManager_ = engine::Ref<GameManager>(gm);
  inputHandler_ = engine::Ref<InputHandler>(gm != nullptr ? gm->Object().Get<InputHandler>() : nullptr);
  // A listener that does not check on entry first looks on its next frame update, and its
  // EntryOnly is then never asked.
  if (!ChecksOnEntry()) return;
  Check();
  // Finishes even when the check sent nothing, for instance while paused.
  if (EntryOnly()) Finish();
}

void ListenForButton::OnFrame() { Check(); }

void ListenForButton::Check() {
  const GameManager* gm = gameManager_.Get();
  const InputHandler* handler = inputHandler_.Get();
  if (gm == nullptr || handler == nullptr || !handler->inputActions) return;
  if (skipsWhilePaused_ && gm->isPaused) return;
  if (!Gate()) return;
  const engine::InputAction& action = button_(*handler->inputActions);
  // The edge and the level are tested separately, so a frame that sees a press can send wasPressed
  // and then isPressed.
  if (action.WasPressed()) SendEvent(wasPressed);
  if (action.WasReleased()) SendEvent(wasReleased);
  if (action.IsPressed()) {
    SendEvent(isPressed);
    StoreHeld(true);
  } else {
    SendEvent(isNotPressed);
    StoreHeld(false);
  }
}
