#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Shape2D;
}

class GrassBehaviour;

// Sways a tuft, one frame later, when a nail swing enters this trigger area.
class GrassWind final : public engine::Component {
 public:
  void OnCreate() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  engine::Routine DelayReact(engine::Ref<GrassBehaviour> behaviour, engine::Ref<engine::Shape2D> collider);

  engine::Ref<engine::Shape2D> col;
};
