/*
 * Turns a method name and an optional argument into a call on a component or a registered type,
 * going through the type registry. On a component, a returned routine is started as well;
 * StartRoutineByName also passes the method name along, which is the key StopRoutineByName stops
 * it by.
 */
#include "engine/reflect/MethodCalls.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Instance.h"

namespace engine {

std::optional<Variant> CallMethod(Component& component, std::string_view method, const Variant* arg) {
  const Instance self = Instance::OfObject(component);
  if (!self) return std::nullopt;
  Routine routine;
  std::optional<Variant> result = self.Call(method, arg, &routine);
  if (result && routine.IsValid()) component.StartRoutine(std::move(routine));
  return result;
}

std::optional<Variant> CallStatic(std::string_view typeName, std::string_view method, const Variant* arg) {
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (type == nullptr) return std::nullopt;
  const Method* m = type->FindCallable(method, arg);
  // Instance methods are refused, since there is no object to pass as self.
  if (m == nullptr || !m->IsStatic()) return std::nullopt;
  Variant result;
  // With no routine pointer, a Routine that the method returns is dropped and the answer is None.
  if (!m->Call(nullptr, arg, &result, nullptr)) return std::nullopt;
  return result;
}

RoutineHandle StartRoutineByName(Component& component, std::string_view method, const Variant* arg) {
  const Instance self = Instance::OfObject(component);
  const Method* m = nullptr;
  const TypeInfo* owner = nullptr;
  if (self) m = self.Type()->FindCallable(method, arg, &owner);
  // An invalid self leaves m null, so it ends here and self.Type() is not used below.
  if (m == nullptr || !m->ReturnsRoutine()) {
    Log::Error("StartRoutineByName: " + std::string(component.TypeName()) + " has no routine \"" + std::string(method) + "\"",
               &component);
    return {};
  }
  Routine routine;
  void* target = m->IsStatic() ? nullptr : self.Type()->Upcast(self.Pointer(), *owner);
  if (!m->Call(target, arg, nullptr, &routine)) return {};
  return component.StartRoutine(std::move(routine), method);
}

void StopRoutineByName(Component& component, std::string_view method) {
  if (Runtime* rt = Runtime::Instance()) rt->routines.StopNamed(component, method);
}

}  // namespace engine
