/*
 * Clones the dot under this object once at start and leaves the clone inactive; with no dot set,
 * nothing is made.
 */
#include "ui/screens/GenerateJournalNewDot.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"

REFLECT_TYPE(GenerateJournalNewDot, engine::Component) { REFLECT_FIELD(newDotObject); }

void GenerateJournalNewDot::OnStart() {
  const engine::SceneObject* dot = newDotObject.Get();
  if (dot == nullptr) return;
  engine::SceneObject& copy = engine::Instantiate(*dot, &Transform());
  // Relative to this object, because the copy is its child.
  copy.Transform().SetLocalPosition({-0.65f, 0.0f, -0.0001f});
  copy.SetActive(false);
}
