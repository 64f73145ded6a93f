#pragma once

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

// Alpha and interaction switches for an object and its descendants. Groups multiply down the
// tree until one that ignores its parent groups.
class UiCanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksPointer = true;
  bool ignoreParentGroups = false;

  // Walks the enabled groups on `object` and its ancestors, stopping after one that ignores
  // its parents. Interaction needs every such group interactable, pointer hits need every one
  // blocking, and the alpha is their product.
  static bool AllowsInteraction(const SceneObject& object);
  static bool BlocksPointer(const SceneObject& object);
  static float EffectiveAlpha(const SceneObject& object);
};

}  // namespace engine
