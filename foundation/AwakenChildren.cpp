/*
 * Wakes inactive targets in two phases: creation records which targets were inactive and activates
 * them, start initialises those same targets and switches them off again. `activeState` runs
 * parallel to `awakenTarget` and links the phases, so the list must keep its order between them.
 */
#include "foundation/AwakenChildren.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "foundation/IInitialisable.h"

REFLECT_TYPE(AwakenChildren, engine::Component) {
  REFLECT_FIELD(awakenTarget);
  REFLECT_METHOD(GatherFSMs);
}

void AwakenChildren::OnCreate() {
  // Destroyed entries go first, so the loop below can follow each reference and both lists get the
  // same length.
  std::erase_if(awakenTarget, [](const engine::Ref<engine::SceneObject>& target) { return !target; });
  activeState.clear();
  for (const engine::Ref<engine::SceneObject>& target : awakenTarget) activeState.push_back(target->OwnActive());
  for (size_t i = 0; i < awakenTarget.size(); ++i) {
    engine::SceneObject* target = awakenTarget[i].Get();
    // Looked up afresh, because activating an earlier target runs its components' code, which may
    // destroy this one.
    if (target == nullptr || activeState[i]) continue;
    target->SetActive(true);
    didAwaken = true;
  }
}

void AwakenChildren::OnStart() {
  if (!didAwaken) return;
  for (size_t i = 0; i < awakenTarget.size() && i < activeState.size(); ++i) {
    if (activeState[i]) continue;
    engine::SceneObject* target = awakenTarget[i].Get();
    if (target == nullptr) continue;
    // Held as references rather than raw pointers: one OnStartInit may destroy a component later
    // in the list, which then reads as null and is skipped.
    std::vector<engine::Ref<engine::Component>> found;
    for (IInitialisable* init : target->GetAllInChildren<IInitialisable>(true)) {
      found.emplace_back(dynamic_cast<engine::Component*>(init));
    }
    for (const engine::Ref<engine::Component>& handle : found) {
      if (auto* init = dynamic_cast<IInitialisable*>(handle.Get())) init->OnStartInit();
    }
    if (engine::SceneObject* still = awakenTarget[i].Get()) still->SetActive(false);
  }
}

void AwakenChildren::GatherFSMs() {
  std::vector<engine::Ref<engine::SceneObject>> collected;
  for (engine::Machine* machine : Object().GetAllInChildren<engine::Machine>(true)) {
    engine::SceneObject& owner = machine->Object();
    if (&owner == &Object()) continue;
    collected.emplace_back(&owner);
  }
  std::erase_if(awakenTarget, [](const engine::Ref<engine::SceneObject>& target) { return !target; });
  for (const engine::Ref<engine::SceneObject>& object : collected) {
    // An object with several machines was collected once for each, and this search adds it only
    // once.
    if (std::find(awakenTarget.begin(), awakenTarget.end(), object) == awakenTarget.end()) awakenTarget.push_back(object);
  }
}
