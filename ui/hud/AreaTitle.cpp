/*
 * Publishes the title through instance before switching it off, so controllers can find it while
 * inactive.
 */
#include "ui/hud/AreaTitle.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(AreaTitle, engine::Component) {}

void AreaTitle::OnCreate() {
  instance = this;
  Object().SetActive(false);
}

void AreaTitle::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}
