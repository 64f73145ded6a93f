/*
 * Builds scene objects, moves them between scenes and searches them for components. A new or moved
 * object is first placed in its scene, and RefreshActive then has the runtime bring its active
 * state in line. Components come in through Attach, which fills in their owner and steps before
 * telling the runtime. The typed queries in the header hand a predicate to the Find and Collect
 * methods here.
 */
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeHooks.h"

namespace engine {

SceneObject::SceneObject(engine::Scene* scene, std::string_view objectName, bool active)
    : scene_(scene), ownActive_(active) {
  name = std::string(objectName);
  // The transform goes in without Attach, so it gets no OnAttached call and adds nothing to
  // usedSteps_; its owner and sequence are set here instead.
  auto transform = std::make_unique<engine::Transform>();
  transform_ = transform.get();
  transform->object_ = this;
  transform->sequence_ = Runtime::Get().NextSequence();
  components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
  // Children go before the components that hold them, in reverse order of creation.
  transform_->children_.DestroyFromFront();
  while (!components_.empty()) components_.pop_back();
}

SceneObject& SceneObject::Create(std::string_view objectName) {
  Runtime& rt = Runtime::Get();
  return CreateIn(*rt.active, objectName, true);
}

SceneObject& SceneObject::CreateIn(engine::Scene& scene, std::string_view objectName, bool active) {
  std::unique_ptr<SceneObject> owned(new SceneObject(&scene, objectName, active));
  SceneObject& object = *owned;
  engine::Transform::PlaceUnder(std::move(owned), nullptr, scene, -1);
  Runtime::Get().RefreshActive(object);
  return object;
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("A layer must be between 0 and 31; " + std::to_string(layer) + " refused", this);
    return;
  }
  layer_ = layer;
  transform_->NoteOwnChange();
}

void SceneObject::SetActive(bool active) {
  if (ownActive_ == active) return;
  ownActive_ = active;
  Runtime::Get().RefreshActive(*this);
}

// Each object holds its own scene pointer, so the whole subtree has to be rewritten, not just its
// top.
void SceneObject::SetSceneRecursive(engine::Scene* scene) {
  scene_ = scene;
  for (SceneObject* child : transform_->children_) child->SetSceneRecursive(scene);
}

void SceneObject::KeepAcrossLoads() {
  SceneObject& root = transform_->Root().Object();
  Runtime& rt = Runtime::Get();
  if (root.scene_ == rt.persistent.get()) return;
  root.MoveToScene(*rt.persistent);
}

void SceneObject::MoveToScene(engine::Scene& scene) {
  if (transform_->Parent() != nullptr) transform_->SetParent(nullptr, true);
  // Checked after the detach, so a child already in the target scene still becomes a root, then
  // stops here.
  if (scene_ == &scene || scene_ == nullptr) return;
  std::unique_ptr<SceneObject> owned = transform_->TakeFromOwner();
  if (!owned) return;
  engine::Transform::PlaceUnder(std::move(owned), nullptr, scene, -1);
  Runtime::Get().RefreshActive(*this);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  c.steps_ = detail::StepsFor(typeid(c));
  // Steps already in the mask leave the revision alone: with 0b0101 held, 0b0100 changes nothing,
  // while 0b0010 gives 0b0111 and raises it, so that filtered lists look again.
  if ((usedSteps_ | c.steps_) != usedSteps_) {
    usedSteps_ |= c.steps_;
    ++stepsRevision_;
  }
  components_.push_back(std::move(component));
  // The runtime is told last, once owner, steps and list entry are in place.
  Runtime::Get().OnAttached(c);
  return c;
}

Component* SceneObject::AddComponent(std::string_view typeName) {
  std::unique_ptr<Component> made = TypeHooks::createComponent ? TypeHooks::createComponent(typeName) : nullptr;
  if (!made) {
    Log::Error("AddComponent: no component type named \"" + std::string(typeName) + "\"", this);
    return nullptr;
  }
  return &Attach(std::move(made));
}

Component* SceneObject::Get(std::string_view typeName) const {
  // An exact name wins over a base type's, even when the derived component was attached earlier:
  // the second pass runs only after this one finds nothing.
  for (const auto& c : components_) {
    if (c->TypeName() == typeName) return c.get();
  }
  if (TypeHooks::isA != nullptr) {
    for (const auto& c : components_) {
      if (TypeHooks::isA(*c, typeName)) return c.get();
    }
  }
  return nullptr;
}

Component* SceneObject::FindOwn(Predicate matches) const {
  for (const auto& c : components_) {
    if (matches(*c)) return c.get();
  }
  return nullptr;
}

std::vector<Component*> SceneObject::CollectOwn(Predicate matches) const {
  std::vector<Component*> out;
  for (const auto& c : components_) {
    if (matches(*c)) out.push_back(c.get());
  }
  return out;
}

namespace {

// Pre-order walk that ends as soon as `visit` returns true, handing that true up through the
// levels. An inactive object cuts off its whole subtree unless inactive ones are included.
template <class Visit>
bool WalkDown(const SceneObject& object, bool includeInactive, const Visit& visit) {
  if (!includeInactive && !object.ActiveInTree()) return false;
  if (visit(object)) return true;
  const Transform& t = object.Transform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    if (WalkDown(t.Child(i)->Object(), includeInactive, visit)) return true;
  }
  return false;
}

}  // namespace

Component* SceneObject::FindInChildren(Predicate matches, bool includeInactive) const {
  Component* found = nullptr;
  WalkDown(*this, includeInactive, [&](const SceneObject& o) {
    found = o.FindOwn(matches);
    return found != nullptr;
  });
  return found;
}

std::vector<Component*> SceneObject::CollectInChildren(Predicate matches, bool includeInactive) const {
  std::vector<Component*> out;
  WalkDown(*this, includeInactive, [&](const SceneObject& o) {
    for (const auto& c : o.components_) {
      if (matches(*c)) out.push_back(c.get());
    }
    return false;
  });
  return out;
}

Component* SceneObject::FindInParents(Predicate matches, bool includeInactive) const {
  for (const engine::Transform* t = transform_; t != nullptr; t = t->Parent()) {
    const SceneObject& o = t->Object();
    // Skips just this object and keeps climbing, so an active parent of an inactive object is
    // still searched.
    if (!includeInactive && !o.ActiveInTree()) continue;
    if (Component* c = o.FindOwn(matches)) return c;
  }
  return nullptr;
}

std::vector<Component*> SceneObject::CollectInParents(Predicate matches, bool includeInactive) const {
  std::vector<Component*> out;
  for (const engine::Transform* t = transform_; t != nullptr; t = t->Parent()) {
    const SceneObject& o = t->Object();
    if (!includeInactive && !o.ActiveInTree()) continue;
    for (const auto& c : o.components_) {
      if (matches(*c)) out.push_back(c.get());
    }
  }
  return out;
}

}  // namespace engine
