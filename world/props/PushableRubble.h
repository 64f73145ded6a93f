#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Body2D;
}

// Loose rubble that anything entering its trigger knocks about; a machine settles it for good.
class PushableRubble : public engine::Component {
 public:
  engine::Ref<engine::Body2D> body;

  void Push();
  // Settles the rubble 5 s later.
  void EndRubble();
  void EndRubbleContinuation();

  void OnCreate() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  engine::Routine EndRubbleAfterDelay();
};
