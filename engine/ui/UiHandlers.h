#pragma once

#include "engine/ui/UiEventData.h"

namespace engine {

// The receiving ends of UI events, implemented by components (widgets, event triggers and the
// game's own menu components). The event system finds them with SceneObject::Get/GetAll, so a
// component may implement any subset. Kept together because every widget names several.

class IUiSelectHandler {
 public:
  virtual ~IUiSelectHandler() = default;
  virtual void OnSelect(UiEventData& eventData) = 0;
};

class IUiDeselectHandler {
 public:
  virtual ~IUiDeselectHandler() = default;
  virtual void OnDeselect(UiEventData& eventData) = 0;
};

class IUiMoveHandler {
 public:
  virtual ~IUiMoveHandler() = default;
  virtual void OnMove(UiAxisEventData& eventData) = 0;
};

class IUiSubmitHandler {
 public:
  virtual ~IUiSubmitHandler() = default;
  virtual void OnSubmit(UiEventData& eventData) = 0;
};

class IUiCancelHandler {
 public:
  virtual ~IUiCancelHandler() = default;
  virtual void OnCancel(UiEventData& eventData) = 0;
};

class IUiUpdateSelectedHandler {
 public:
  virtual ~IUiUpdateSelectedHandler() = default;
  virtual void OnUpdateSelected(UiEventData& eventData) = 0;
};

class IUiPointerEnterHandler {
 public:
  virtual ~IUiPointerEnterHandler() = default;
  virtual void OnPointerEnter(UiPointerEventData& eventData) = 0;
};

class IUiPointerExitHandler {
 public:
  virtual ~IUiPointerExitHandler() = default;
  virtual void OnPointerExit(UiPointerEventData& eventData) = 0;
};

class IUiPointerDownHandler {
 public:
  virtual ~IUiPointerDownHandler() = default;
  virtual void OnPointerDown(UiPointerEventData& eventData) = 0;
};

class IUiPointerUpHandler {
 public:
  virtual ~IUiPointerUpHandler() = default;
  virtual void OnPointerUp(UiPointerEventData& eventData) = 0;
};

class IUiPointerClickHandler {
 public:
  virtual ~IUiPointerClickHandler() = default;
  virtual void OnPointerClick(UiPointerEventData& eventData) = 0;
};

}  // namespace engine
