/*
 * Finds a component by type name, calls one of its methods by name and keeps the result if a
 * variable is bound for it. OnEnter and OnFrame share Call, so a failing lookup with everyFrame
 * logs its warning each frame.
 */
#include "engine/fsm/actions/CallMethodByName.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::CallMethodByName, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(behaviour);
  REFLECT_FIELD(call);
  REFLECT_FIELD(storeResult);
  REFLECT_FIELD(everyFrame);
}

namespace engine {

void CallMethodByName::OnEnter() {
  Call();
  if (!everyFrame) Finish();
}

void CallMethodByName::Call() {
  SceneObject* object = gameObject.Resolve(*this);
  if (object == nullptr) return;
  Component* component = object->Get(behaviour.Value());
  if (component == nullptr) {
    Log(LogLevel::Warning, "CallMethodByName: no component \"" + behaviour.Value() + "\" on \"" + object->name + "\"");
    return;
  }
  const Variant arg = call.Argument();
  // The pointer refers to the local arg, which lives until Call returns. Null means a call without
  // an argument.
  std::optional<Variant> result = CallMethod(*component, call.method, call.HasArgument() ? &arg : nullptr);
  // An empty optional means the call was not made, while a None result comes from a call that
  // returned no value.
  if (!result) {
    Log(LogLevel::Warning, "CallMethodByName: " + behaviour.Value() + "." + call.method + " cannot be called with " +
                               (call.HasArgument() ? std::string(arg.TypeName()) : std::string("no argument")));
    return;
  }
  // The order matters: Set is tried only with a bound variable and a real result, so the warning
  // appears only when the kinds do not fit.
  if (storeResult.IsBound() && !result->IsNone() && !storeResult.Set(*result)) {
    Log(LogLevel::Warning, "CallMethodByName: result " + std::string(result->TypeName()) + " does not fit " +
                               std::string(storeResult.TypeName()) + " variable \"" + storeResult.name + "\"");
  }
}

}  // namespace engine
