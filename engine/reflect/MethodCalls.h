#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/reflect/Variant.h"

namespace engine {

class Component;

// By-name calls of registered methods (own or inherited) with at most one argument. Only
// registered methods are reachable; an unknown name, or one whose overloads all refuse the
// argument, is "no receiver" (nullopt). Void methods answer None. Exceptions from the method
// reach the caller.

// A routine method's routine starts on `component` (its first step runs inside the call).
std::optional<Variant> CallMethod(Component& component, std::string_view method, const Variant* arg = nullptr);
// A static method of the registered type `typeName`.
std::optional<Variant> CallStatic(std::string_view typeName, std::string_view method, const Variant* arg = nullptr);
// Starts the routine method `method` of the component's type on the component. An unknown
// name, or a method that is not a routine, logs an error and returns an empty handle.
RoutineHandle StartRoutineByName(Component& component, std::string_view method, const Variant* arg = nullptr);
// Stops every routine that StartRoutineByName started on `component` under `method`; routines
// started otherwise, and those of other components, go on. Nothing running is no error.
void StopRoutineByName(Component& component, std::string_view method);

}  // namespace engine
