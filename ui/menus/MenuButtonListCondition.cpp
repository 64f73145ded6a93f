/*
 * Settles the answer for a whole object: its own condition first, then its siblings, which are
 * gathered on the first call that gets that far and then kept.
 */
#include "ui/menus/MenuButtonListCondition.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

bool MenuButtonListCondition::IsFulfilledAllComponents() {
  if (!IsFulfilled()) return false;
  if (components.empty()) {
    for (MenuButtonListCondition* condition : Object().GetAll<MenuButtonListCondition>()) {
      components.emplace_back(condition);
    }
  }
  for (const engine::Ref<MenuButtonListCondition>& condition : components) {
    // A reference that is now null is skipped and blocks nothing.
    if (MenuButtonListCondition* other = condition.Get(); other != nullptr && !other->IsFulfilled()) return false;
  }
  return true;
}

REFLECT_TYPE(MenuButtonListCondition, engine::Component) { REFLECT_NO_FACTORY(); }
