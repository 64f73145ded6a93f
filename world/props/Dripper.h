#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ReflectFriend.h"

// A short burst of droplets from under the hero; the object goes back to the pool after it.
class Dripper final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> spatterPrefab;

  bool Running() const noexcept { return running; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  REFLECT_FRIEND;

  engine::Routine Burst();

  engine::RoutineHandle routine;
  bool running = false;
};
