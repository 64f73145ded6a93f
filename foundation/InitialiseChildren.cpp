/*
 * Splits the set-up of an object tree over two engine steps, so that OnAwake has been called
 * across the whole tree before the first OnStartInit. The list gathered at creation carries the
 * work over to start.
 */
#include "foundation/InitialiseChildren.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/IInitialisable.h"
#include "foundation/PersonalObjectPool.h"

REFLECT_TYPE(InitialiseChildren, engine::Component) { REFLECT_FIELD(forcePoolSpawn); }

void InitialiseChildren::OnCreate() {
  children.clear();
  for (IInitialisable* init : Object().GetAllInChildren<IInitialisable>(true)) {
    children.emplace_back(dynamic_cast<engine::Component*>(init));
  }
  for (const engine::Ref<engine::Component>& handle : children) {
    if (auto* init = dynamic_cast<IInitialisable*>(handle.Get())) init->OnAwake();
  }
}

void InitialiseChildren::OnStart() {
  // Moved to a local, so the member is already empty when the steps run.
  const std::vector<engine::Ref<engine::Component>> list = std::move(children);
  children.clear();
  for (const engine::Ref<engine::Component>& handle : list) {
    auto* init = dynamic_cast<IInitialisable*>(handle.Get());
    if (init == nullptr) continue;
    init->OnStartInit();
    // Looked up again, since the step just run may have destroyed its own component.
    if (engine::Component* component = handle.Get()) {
      PersonalObjectPool::CreateIfRequired(component->Object(), forcePoolSpawn);
    }
  }
}
