#pragma once

#include "engine/fsm/Action.h"

namespace engine {

// Stands in for an action whose type the data names but the registry does not know: it keeps
// the state's action list intact (indices, introspection) and finishes at once on entry.
class MissingAction final : public Action {
 public:
  void OnEnter() override { Finish(); }
};

}  // namespace engine
