#pragma once

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"

// Destroys at once every T on `go` and below it, inactive objects included: the port's clones of
// the game's menu rows drop the behaviour they were copied with.
template <class T>
void DestroyAllIn(const engine::SceneObject& go) {
  for (T* component : go.GetAllInChildren<T>(true)) {
    if (component != nullptr) engine::DestroyNow(*component);
  }
}
