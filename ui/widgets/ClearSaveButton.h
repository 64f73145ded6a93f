#pragma once

#include "engine/core/Ref.h"
#include "ui/widgets/MenuButton.h"

class SaveSlotButton;
namespace engine {
class SceneObject;
}

// The clear-save entry beside a save slot. While hidden (its group not interactable) it hands
// any selection it gets to the slot on its left.
class ClearSaveButton : public MenuButton {
 public:
  engine::Ref<SaveSlotButton> saveSlotButton;

  void OnSubmit(engine::UiEventData& eventData) override;
  void OnPointerClick(engine::UiPointerEventData& eventData) override;
  void OnSelect(engine::UiEventData& eventData) override;

  // At the end of the current frame `target` becomes the selection.
  engine::Routine SelectAfterFrame(engine::Ref<engine::SceneObject> target);
};
