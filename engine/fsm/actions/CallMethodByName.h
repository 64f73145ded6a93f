#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/AnyVar.h"
#include "engine/fsm/CallRecord.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

namespace engine {

// Calls the registered method `call.method` with `call`'s typed argument on the first
// component of type `behaviour` of `gameObject`, and stores a result into `storeResult` when
// that is bound. A missing component or method logs a warning ("CallMethodByName: ...").
class CallMethodByName final : public Action {
 public:
  OwnerObject gameObject;
  StringParam behaviour;
  CallRecord call;
  AnyVar storeResult;
  bool everyFrame = false;

  void OnEnter() override;
  void OnFrame() override { Call(); }

 private:
  void Call();
};

}  // namespace engine
