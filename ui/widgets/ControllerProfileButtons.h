#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiImage;
}

// The highlight of the chosen one of four controller profiles.
class ControllerProfileButtons : public engine::Component {
 public:
  engine::Ref<engine::UiImage> profileHighlight1;
  engine::Ref<engine::UiImage> profileHighlight2;
  engine::Ref<engine::UiImage> profileHighlight3;
  engine::Ref<engine::UiImage> profileHighlight4;

  // Shows highlight `id` (1 to 4) alone.
  void SelectItem(int id);
};
