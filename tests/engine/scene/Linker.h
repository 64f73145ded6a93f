#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/scene/SceneTestWorld.h"

namespace scenetest {

// References for copy tests: an object, a component, a plain value and an unsaved value.
class Linker : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Probe> probe;
  int count = 1;
  int scratch = 7;  // not serialised
};

}  // namespace scenetest
