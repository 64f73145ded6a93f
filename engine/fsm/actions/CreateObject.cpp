/*
 * Places a copy of an object in the scene once, working out position and rotation before the
 * Instantiate call and storing the copy after it.
 */
#include "engine/fsm/actions/CreateObject.h"

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"

REFLECT_ACTION(engine::CreateObject, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(spawnPoint);
  REFLECT_FIELD(position);
  REFLECT_FIELD(rotation);
  REFLECT_FIELD(storeObject);
}

namespace engine {

void CreateObject::OnEnter() {
  Finish();
  SceneObject* original = gameObject.Get();
  if (original == nullptr) return;
  Vec3 at = position.IsNone() || position.IsAbsent() ? Vec3() : position.Value();
  // The offset is added as it is, not turned by the spawn point: (1, 2, 3) with position (0, 5, 0)
  // gives (1, 7, 3).
  if (SceneObject* point = spawnPoint.Get()) at = point->Transform().Position() + at;
  std::optional<Quat> turn;
  if (!rotation.IsNone() && !rotation.IsAbsent()) turn = Quat::Euler(rotation.Value());
  SceneObject& made = Instantiate(*original, nullptr, at, turn);
  storeObject.SetValue(Ref<SceneObject>(&made));
}

}  // namespace engine
