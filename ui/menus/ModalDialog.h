#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiCanvasGroup;
class UiSelectable;
}  // namespace engine

// A dialog over the menus; its own canvas group is `modalWindow`.
class ModalDialog : public engine::Component {
 public:
  engine::Ref<engine::UiCanvasGroup> content;
  engine::Ref<engine::UiSelectable> defaultHighlight;

  engine::UiCanvasGroup* modalWindow() const;
  // Selects `defaultHighlight` whatever is selected now and shows its cursor.
  void HighlightDefault();
};
