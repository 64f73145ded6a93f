#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiHandlers.h"

class MenuAudioController;
namespace engine {
class StateAnimator;
class UiImage;
}  // namespace engine

// One controller profile entry of the controller page: cursors while selected and a highlight
// switched on when chosen. A lost selection comes straight back to the entry left.
class ControllerProfileButton : public engine::Component,
                                public engine::IUiSelectHandler,
                                public engine::IUiDeselectHandler,
                                public engine::IUiSubmitHandler,
                                public engine::IUiPointerClickHandler {
 public:
  engine::Ref<engine::StateAnimator> leftCursor;
  engine::Ref<engine::StateAnimator> rightCursor;
  engine::Ref<engine::UiImage> highlightCursor;
  engine::Ref<MenuAudioController> uiAudioPlayer;
  engine::Ref<engine::SceneObject> prevSelectedObject;
  bool dontPlaySelectSound = false;

  void OnSelect(engine::UiEventData& eventData) override;
  void OnDeselect(engine::UiEventData& eventData) override;
  void OnSubmit(engine::UiEventData& eventData) override;
  void OnPointerClick(engine::UiPointerEventData& eventData) override;

  engine::Routine ValidateDeselect();
};
