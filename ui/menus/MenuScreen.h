#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class StateAnimator;
class UiCanvasGroup;
class UiSelectable;
}  // namespace engine

// The parts of one menu page that the menu manager fades in and out, and the item selected
// first. The page's own canvas group sits on the same object.
class MenuScreen : public engine::Component {
 public:
  engine::Ref<engine::UiCanvasGroup> title;
  engine::Ref<engine::StateAnimator> topFleur;
  engine::Ref<engine::UiCanvasGroup> content;
  engine::Ref<engine::UiCanvasGroup> controls;
  engine::Ref<engine::UiSelectable> defaultHighlight;
  engine::Ref<engine::StateAnimator> bottomFleur;

  // The canvas group on the page's object, or null.
  engine::UiCanvasGroup* screenCanvasGroup() const;

  // Selects the first interactable item down from `defaultHighlight` unless something is
  // selected already, and shows the cursor of its first animated child.
  void HighlightDefault();
};
