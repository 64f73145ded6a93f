/*
 * Keeps the shared groups that cap how many objects stay active. Enabling does not join a group:
 * Add must be called, while disabling leaves it automatically.
 */
#include "combat/LimitBehaviour.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_TYPE(LimitBehaviour, engine::Component) {
  REFLECT_FIELD(id);
  REFLECT_FIELD(limit);
  REFLECT_FIELD(forceRemoveEvent);
  REFLECT_METHOD(Add);
  REFLECT_METHOD(RemoveSelf);
  REFLECT_METHOD(RemoveFirst);
}

namespace {

// The groups live for the run; a fresh engine (the next test, a restart) starts without any.
const bool limitBehaviourRegistered = [] {
  // The callback empties the shared map; the constant exists so that this registration runs during
  // static initialisation.
  engine::Engine::RegisterModule(
      engine::EngineModule{"LimitBehaviour", 0, nullptr, [] { LimitBehaviour::behaviourLists.clear(); }});
  return true;
}();

}  // namespace

void LimitBehaviour::Add() {
  if (id.empty()) return;
  std::vector<engine::Ref<engine::SceneObject>>& list = behaviourLists[id];
  const engine::Ref<engine::SceneObject> self(&Object());
  if (std::find(list.begin(), list.end(), self) != list.end()) return;
  list.push_back(self);
  // The signed cast keeps a negative limit from turning into a huge unsigned one. With limit 5 the
  // sixth member pushes out the first; with 0 the newcomer itself goes. This comes last because
  // the event may disable objects, and OnDisable can clear the map that `list` refers to.
  if (static_cast<int64_t>(list.size()) > limit) RemoveFirst();
}

void LimitBehaviour::RemoveFirst() {
  if (id.empty()) return;
  auto found = behaviourLists.find(id);
  if (found == behaviourLists.end() || found->second.empty()) return;
  // Copied and erased before the event is sent, so a member that disables itself in response finds
  // itself already gone, and no iterator is used afterwards.
  const engine::Ref<engine::SceneObject> first = found->second.front();
  found->second.erase(found->second.begin());
  // A member destroyed meanwhile has no machines left to tell.
  FSMUtility::SendEventToGameObject(first.Get(), forceRemoveEvent, false);
}

void LimitBehaviour::RemoveSelf() {
  if (id.empty()) return;
  auto found = behaviourLists.find(id);
  if (found == behaviourLists.end()) return;
  std::vector<engine::Ref<engine::SceneObject>>& list = found->second;
  const auto at = std::find(list.begin(), list.end(), engine::Ref<engine::SceneObject>(&Object()));
  if (at != list.end()) list.erase(at);
}

void LimitBehaviour::OnDisable() {
  RemoveSelf();
  if (behaviourLists.empty()) return;
  // RemoveSelf leaves emptied lists in the map; they are dropped together once no group has a
  // member.
  const bool allEmpty =
      std::all_of(behaviourLists.begin(), behaviourLists.end(), [](const auto& entry) { return entry.second.empty(); });
  if (allEmpty) behaviourLists.clear();
}
