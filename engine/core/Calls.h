#pragma once

#include <string_view>

namespace engine {

class Component;

// Delayed and repeating calls of a registered method by name, fired in the routine phase.
// A delay of 0 or less fires in the next frame's phase, never inside the call; positive
// delays count scaled time, so none fires at time scale 0. Pending calls survive
// deactivation and end with their component. An unknown method logs one error when it fires.
void CallLater(Component& component, std::string_view method, float delay);
// First call after `first` seconds, then every `interval` (which must be positive).
void CallRepeating(Component& component, std::string_view method, float first, float interval);
// An empty method name cancels every pending call of the component.
void CancelCalls(Component& component, std::string_view method = {});
bool HasPendingCall(const Component& component, std::string_view method = {});

}  // namespace engine
