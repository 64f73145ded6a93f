/*
 * Clones the frame once at start under this object's own parent and leaves the clone inactive.
 */
#include "ui/screens/GeneratePortraitFrame.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"

REFLECT_TYPE(GeneratePortraitFrame, engine::Component) { REFLECT_FIELD(frameObject); }

void GeneratePortraitFrame::OnStart() {
  const engine::SceneObject* original = frameObject.Get();
  if (original == nullptr) return;
  const engine::Vec3 local = Transform().LocalPosition();
  engine::SceneObject& copy = engine::Instantiate(*original, Transform().Parent());
  // The shared parent lets the local position carry over: a portrait at z 0 gets its frame at
  // -0.0001.
  copy.Transform().SetLocalPosition({local.x, local.y, local.z - 0.0001f});
  copy.Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  copy.SetActive(false);
}
