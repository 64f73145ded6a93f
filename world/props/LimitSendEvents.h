#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

// Remembers which objects a machine already sent to (CheckSendEventLimit asks it). The memory
// lasts one frame, or, with `monitorCollider`, as long as that collider keeps its enabled state.
class LimitSendEvents : public engine::Component {
 public:
  engine::Ref<engine::Shape2D> monitorCollider;
  std::optional<bool> previousColliderState;
  std::vector<engine::Ref<engine::SceneObject>> sentList;

  // False when `obj` was already sent to in this period; otherwise remembers it.
  bool Add(engine::SceneObject* obj);

 protected:
  void OnEnable() override;
  void OnFrame() override;
};
