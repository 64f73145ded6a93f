#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// Sits on a lift car. The lift's state machine moves the car and asks this component about the
// stops by name; the component hides the chain links the car has passed on its way up.
class RuinsLift final : public engine::Component {
 public:
  // World y of each stop; stop numbers count from 1 in list order.
  std::vector<float> stopPositions;
  // Its direct children are the chain links.
  engine::Ref<engine::SceneObject> chainsParent;

  // The height of stop `position`; stop 1's for a number outside 1..count.
  float GetPositionY(int position);
  bool IsCurrentPositionTerminus(int position);
  // `position` when it names a stop, else 1.
  int KeepInBounds(int position);

  void OnStart() override;

 private:
  REFLECT_FRIEND;

  engine::Routine HideChains();
  // Shows the links from index `firstShown` on (0 = the highest link) and hides the others.
  void ShowFrom(float firstShown);

  // Highest link first.
  std::vector<engine::Ref<engine::Transform>> chains;
};
