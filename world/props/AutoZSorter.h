#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Authoring settings for spacing copies of a template in depth; nothing happens at run time.
class AutoZSorter : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> prefab;
  float spacing = 0.5f;
};
