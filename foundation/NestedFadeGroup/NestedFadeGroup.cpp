/*
 * Passes a group's alpha on to the fade components below it and keeps the list of those children
 * in step with enabling, disabling and destruction. Enabling searches the tree and refreshes what
 * it finds; disabling or destroying hands the children to the parent group. It also adds the
 * binding components that marked bridges call for. Calls into children can lead back here, so the
 * loops run over copies or handles.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroup.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

namespace Tolvane {

// Refuses the group itself, which would otherwise receive its own alpha push, and a child already
// listed, which would be pushed twice.
void NestedFadeGroup::AddChild(NestedFadeGroupBase* child) {
  if (child == nullptr || child == this) return;
  const engine::Ref<NestedFadeGroupBase> ref(child);
  if (std::find(children.begin(), children.end(), ref) == children.end()) children.push_back(ref);
}

void NestedFadeGroup::RemoveChild(NestedFadeGroupBase* child) {
  const engine::Ref<NestedFadeGroupBase> ref(child);
  auto it = std::find(children.begin(), children.end(), ref);
  if (it != children.end()) children.erase(it);
}

void NestedFadeGroup::OnAlphaChanged(float alpha) {
  // Swapped out so that a push that reaches this group again works on a list of its own.
  std::vector<engine::Ref<NestedFadeGroupBase>> temp;
  temp.swap(childrenTemp);
  temp.assign(children.begin(), children.end());
  for (const auto& child : temp) {
    if (NestedFadeGroupBase* c = child.Get()) c->UpdateAlpha(alpha, false);
  }
  // Emptied before it is swapped back, so the spare list keeps its storage but no handles.
  temp.clear();
  childrenTemp.swap(temp);
}

void NestedFadeGroup::OnEnable() {
  if (ParentGroup() == nullptr) AddMissingBridgeComponents();
  NestedFadeGroupBase::OnEnable();
  // Stays true when only the object was deactivated, because OnDisable then leaves the children in
  // place; the search is needed only after the component itself was disabled.
  if (childrenValid) return;
  childrenValid = true;
  std::vector<NestedFadeGroupBase*> list;
  list.swap(runningList);
  list.clear();
  GetChildrenUntilNextFadeGroup(Transform(), list);
  // Turned into handles because refreshing one child may destroy another further down the list.
  std::vector<engine::Ref<NestedFadeGroupBase>> found(list.begin(), list.end());
  for (const auto& child : found) {
    if (NestedFadeGroupBase* c = child.Get()) c->UpdateAndRefresh(true);
  }
  list.clear();
  runningList.swap(list);
}

void NestedFadeGroup::OnDisable() {
  NestedFadeGroupBase::OnDisable();
  // Only a disabled group lets go of its children; a deactivated object keeps them, as they
  // went inactive with it.
  if (Enabled() || !Object().ActiveInTree()) return;
  childrenValid = false;
  HandChildrenToParent();
}

void NestedFadeGroup::OnDestroy() {
  NestedFadeGroupBase::OnDestroy();
  HandChildrenToParent();
}

// Works on a copy, since SetParent may change the children list during the loop. Without a parent
// group the children are given null.
void NestedFadeGroup::HandChildrenToParent() {
  const std::vector<engine::Ref<NestedFadeGroupBase>> copy = children;
  NestedFadeGroup* parent = ParentGroup();
  for (const auto& child : copy) {
    if (NestedFadeGroupBase* c = child.Get()) c->SetParent(parent);
  }
}

// Also while disabled: a disabled group with a parent group adds no bindings when it is enabled
// again, so a child that arrives meanwhile would otherwise never get its binding.
void NestedFadeGroup::OnChildrenChanged() { AddMissingBridgeComponents(); }

// Walks depth first and stops below each enabled group, which looks after its own children. For a
// tree of an enabled group G with a child X, G is listed and X is not; if G is disabled, both are.
void NestedFadeGroup::GetChildrenUntilNextFadeGroup(engine::Transform& parent,
                                                    std::vector<NestedFadeGroupBase*>& out) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    engine::Transform* child = parent.Child(i);
    auto* fade = child->Object().Get<NestedFadeGroupBase>();
    if (fade != nullptr) {
      out.push_back(fade);
      auto* group = dynamic_cast<NestedFadeGroup*>(fade);
      if (group != nullptr && group->Enabled()) continue;
    }
    GetChildrenUntilNextFadeGroup(*child, out);
  }
}

// Flattens the marked bindings into pairs, once: a binding marked with two target kinds gives two
// entries.
void NestedFadeGroup::BuildBridges() {
  if (bridgesBuilt_) return;
  bridgesBuilt_ = true;
  for (const auto& marked : NestedFadeGroupBridgeAttribute::AllMarked()) {
    for (const FadeComponentKind& target : marked.attribute.TargetTypes) _bridges.push_back({target, marked.binding});
  }
}

void NestedFadeGroup::AddMissingBridgeComponents() {
  BuildBridges();
  for (const Bridge& bridge : _bridges) {
    std::vector<engine::Ref<engine::Component>> sources;
    // Held as handles because adding a component below may destroy another source.
    for (engine::Component* c : Object().CollectInChildren(bridge.SourceType.isA, true)) sources.emplace_back(c);
    for (const auto& source : sources) {
      engine::Component* c = source.Get();
      if (c == nullptr) continue;
      engine::SceneObject& object = c->Object();
      // Skips objects that already have the binding, so repeated calls add no second one.
      if (object.FindOwn(bridge.DestinationType.isA) != nullptr) continue;
      // Raised just for the length of the add call.
      QueuedOnComponentAdded = true;
      bridge.DestinationType.add(object);
      QueuedOnComponentAdded = false;
    }
  }
}

}  // namespace Tolvane

REFLECT_TYPE(Tolvane::NestedFadeGroup, Tolvane::NestedFadeGroupBase) {
  REFLECT_METHOD(AddMissingBridgeComponents);
}
