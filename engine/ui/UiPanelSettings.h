#pragma once

#include "engine/core/Object.h"

namespace engine {

// A panel-settings resource; documents copy it, so changing a document's scale leaves the
// resource alone. Held by std::shared_ptr.
class UiPanelSettings final : public Object {
 public:
  float scale = 1.0f;
};

}  // namespace engine
