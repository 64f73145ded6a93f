/*
 * Sends a named message once from an object, using one of three delivery modes.
 */
#include "engine/fsm/actions/SendMessageAction.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::SendMessageAction, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(delivery);
  REFLECT_FIELD(call);
  REFLECT_FIELD(requireReceiver);
}

namespace engine {

void SendMessageAction::OnEnter() {
  Finish();
  SceneObject* object = gameObject.Resolve(*this);
  if (object == nullptr) return;
  const Variant arg = call.Argument();
  // Points at the local arg, so arg must outlive the calls below; null stands for no argument.
  const Variant* argument = call.HasArgument() ? &arg : nullptr;
  switch (delivery) {
    case 1: MessageUpwards(*object, call.method, argument, requireReceiver); break;
    case 2: MessageDownwards(*object, call.method, argument, requireReceiver); break;
    // Any delivery other than 1 or 2 ends up here, out-of-range numbers included.
    default: Message(*object, call.method, argument, requireReceiver); break;
  }
}

}  // namespace engine
