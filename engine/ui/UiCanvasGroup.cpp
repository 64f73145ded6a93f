/*
 * Answers questions about an object by walking from it towards the root, with a visitor that can
 * end the walk early. The two switches stop at the first group that says no, while alpha has to
 * see each group that counts. An object without enabled groups gets true, true and 1.
 */
#include "engine/ui/UiCanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(engine::UiCanvasGroup, engine::Component) {
  REFLECT_FIELD(alpha);
  REFLECT_FIELD(interactable);
  REFLECT_FIELD(blocksPointer);
  REFLECT_FIELD(ignoreParentGroups);
}

namespace engine {

namespace {

// Calls `visit` on each group that counts for `object`, nearest first; stops when it answers
// false or after a group that ignores its parents.
template <class F>
void ForEachGroup(const SceneObject& object, F visit) {
  for (const engine::Transform* t = &object.Transform(); t != nullptr; t = t->Parent()) {
    bool stop = false;
    for (UiCanvasGroup* g : t->Object().GetAll<UiCanvasGroup>()) {
      if (!g->Enabled()) continue;
      if (!visit(*g)) return;
      // Only noted here, so the remaining groups on the same object are still visited before the
      // walk ends.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

bool UiCanvasGroup::AllowsInteraction(const SceneObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const UiCanvasGroup& g) { return allowed = g.interactable; });
  return allowed;
}

bool UiCanvasGroup::BlocksPointer(const SceneObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const UiCanvasGroup& g) { return blocks = g.blocksPointer; });
  return blocks;
}

float UiCanvasGroup::EffectiveAlpha(const SceneObject& object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](const UiCanvasGroup& g) {
    // Groups of 0.5 on the object and 0.5 on its parent give 0.25.
    alpha *= g.alpha;
    return true;
  });
  return alpha;
}

}  // namespace engine
