#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/CallRecord.h"
#include "engine/fsm/OwnerObject.h"

namespace engine {

// Sends the named message `call.method` with `call`'s typed argument to `gameObject`'s
// components (`delivery` 0), itself and its ancestors (1) or itself and its descendants (2).
class SendMessageAction final : public Action {
 public:
  OwnerObject gameObject;
  int delivery = 0;
  CallRecord call;
  bool requireReceiver = false;

  void OnEnter() override;
};

}  // namespace engine
