#pragma once

#include "combat/HitInstance.h"

namespace engine {
class SceneObject;
}

// Offers a hit to the struck object and its ancestors: on each level the first component that
// responds to hits gets its own copy, whatever the levels below did with theirs.
class HitTaker final {
 public:
  static constexpr int DefaultRecursionDepth = 3;

  HitTaker() = delete;

  // `recursionDepth` levels at most, starting with `targetGameObject`; 0 or less delivers
  // nothing, a missing target does nothing.
  static void Hit(engine::SceneObject* targetGameObject, const HitInstance& damageInstance,
                  int recursionDepth = DefaultRecursionDepth);
};
