#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiHandlers.h"

namespace engine {
class UiSelectable;
}

// A UI element that takes the pointer's enter and exit notices, logs them and passes them on
// to the widget it stands in front of.
class CaptureMouseEvents final : public engine::Component,
                                 public engine::IUiPointerEnterHandler,
                                 public engine::IUiPointerExitHandler {
 public:
  engine::Ref<engine::UiSelectable> forwardTarget;

  void OnPointerEnter(engine::UiPointerEventData& eventData) override;
  void OnPointerExit(engine::UiPointerEventData& eventData) override;
};
