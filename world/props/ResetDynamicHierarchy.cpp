#include "world/props/ResetDynamicHierarchy.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"

REFLECT_TYPE(ResetDynamicHierarchy, engine::Component) {
  REFLECT_FIELD(resetOnDisable);
  REFLECT_METHOD(DoReset);
  REFLECT_METHOD(ReconnectAll);
  REFLECT_METHOD_AS("ForceReconnectAll", &ResetDynamicHierarchy::ForceReconnectAll);
}

namespace {

// Script components: everything with an enabled flag of its own that is not a collider (those
// are recorded apart), a body, a renderer or the transform.
bool IsBehaviour(const engine::Component* component) {
  return dynamic_cast<const engine::Transform*>(component) == nullptr &&
         dynamic_cast<const engine::Shape2D*>(component) == nullptr &&
         dynamic_cast<const engine::Body2D*>(component) == nullptr &&
         dynamic_cast<const engine::Renderer*>(component) == nullptr;
}

}  // namespace

void ResetDynamicHierarchy::State::Apply(bool alsoRoot, const ResetDynamicHierarchy* goingOff) const {
  if (Disconnected) return;
  engine::Transform* self = Self.Get();
  if (self == nullptr) return;
  engine::Transform* parent = Parent.Get();
  self->SetParent(parent, true);
  engine::SceneObject& object = self->Object();
  // Turning the object back on from inside its own switch-off would undo it half-way.
  const bool switchingOff = goingOff != nullptr && &goingOff->Object() == &object;
  if (alsoRoot || Parent) {
    if (!switchingOff && object.OwnActive() != ActiveSelf) object.SetActive(ActiveSelf);
    self->SetLocalPosition(Position);
  }
  self->SetLocalRotation(Rotation);
  self->SetLocalScale(Scale);
  if (engine::Body2D* body = Body.Get()) {
    body->SetVelocity(engine::Vec2::Zero());
    body->SetAngularVelocity(0.0f);
    // Only the kinematic flag is restored: a static body that stayed static is left so.
    const bool kinematic = body->Type() == engine::BodyType2D::Kinematic;
    if (kinematic != WasBodyKinematic) {
      body->SetType(WasBodyKinematic ? engine::BodyType2D::Kinematic : engine::BodyType2D::Dynamic);
    }
  }
  for (const BehaviourActivation& entry : BehaviourEnabledStates) {
    engine::Component* behaviour = entry.Behaviour.Get();
    if (behaviour != nullptr && behaviour != goingOff) behaviour->SetEnabled(entry.Enabled);
  }
  for (const ColliderActivation& entry : ColliderEnabledStates) {
    if (engine::Shape2D* collider = entry.Collider.Get()) collider->SetEnabled(entry.Enabled);
  }
}

void ResetDynamicHierarchy::OnCreate() {
  initialStates.clear();
  lookup.clear();
  Record(Transform());
}

void ResetDynamicHierarchy::Record(engine::Transform& transform) {
  engine::SceneObject& object = transform.Object();
  State state;
  state.Self = engine::Ref<engine::Transform>(&transform);
  state.ActiveSelf = object.OwnActive();
  state.Parent = engine::Ref<engine::Transform>(transform.Parent());
  state.Position = transform.LocalPosition();
  state.Rotation = transform.LocalRotation();
  state.Scale = transform.LocalScale();
  if (engine::Body2D* body = object.Get<engine::Body2D>()) {
    state.Body = engine::Ref<engine::Body2D>(body);
    state.WasBodyKinematic = body->Type() == engine::BodyType2D::Kinematic;
  }
  for (engine::Component* component : object.GetAll<engine::Component>()) {
    if (IsBehaviour(component)) {
      state.BehaviourEnabledStates.push_back({engine::Ref<engine::Component>(component), component->Enabled()});
    }
  }
  for (engine::Shape2D* collider : object.GetAll<engine::Shape2D>()) {
    state.ColliderEnabledStates.push_back({engine::Ref<engine::Shape2D>(collider), collider->Enabled()});
  }
  initialStates.push_back(std::move(state));
  for (int i = 0; i < transform.ChildCount(); ++i) {
    if (engine::Transform* child = transform.Child(i)) Record(*child);
  }
}

ResetDynamicHierarchy::State* ResetDynamicHierarchy::FindState(const engine::Transform* target) {
  if (target == nullptr) return nullptr;
  if (lookup.empty() && !initialStates.empty()) {
    for (std::size_t i = 0; i < initialStates.size(); ++i) lookup.emplace(initialStates[i].Self, i);
  }
  const auto found = lookup.find(engine::Ref<engine::Transform>(const_cast<engine::Transform*>(target)));
  return found != lookup.end() ? &initialStates[found->second] : nullptr;
}

void ResetDynamicHierarchy::DoReset(bool alsoRoot) { ResetStates(alsoRoot, nullptr); }

void ResetDynamicHierarchy::ResetStates(bool alsoRoot, const ResetDynamicHierarchy* goingOff) {
  // A switch-off caused by the reset itself (a recorded inactive flag) must not reset again.
  if (resetting_) return;
  resetting_ = true;
  for (const State& state : initialStates) state.Apply(alsoRoot, goingOff);
  resetting_ = false;
}

void ResetDynamicHierarchy::Disconnect(engine::SceneObject* target, bool recursive) {
  if (target != nullptr) Disconnect(&target->Transform(), recursive);
}

void ResetDynamicHierarchy::Disconnect(engine::Transform* target, bool recursive) {
  State* state = FindState(target);
  if (state == nullptr) return;
  state->Disconnected = true;
  disconnectedTransforms.Add(engine::Ref<engine::Transform>(target));
  activeResets.Add(engine::Ref<ResetDynamicHierarchy>(this));
  if (!recursive) return;
  for (int i = 0; i < target->ChildCount(); ++i) Disconnect(target->Child(i), true);
}

void ResetDynamicHierarchy::Reconnect(engine::SceneObject* target, bool applyRoot, bool recursive) {
  if (target != nullptr) Reconnect(&target->Transform(), applyRoot, recursive);
}

void ResetDynamicHierarchy::Reconnect(engine::Transform* target, bool applyRoot, bool recursive) {
  State* state = FindState(target);
  if (state == nullptr || !state->Disconnected) return;
  state->Disconnected = false;
  disconnectedTransforms.Remove(engine::Ref<engine::Transform>(target));
  if (disconnectedTransforms.Count() == 0) activeResets.Remove(engine::Ref<ResetDynamicHierarchy>(this));
  // While the prop is switched off nothing else would put the part back; while it runs, the
  // part stays where it is until the next reset.
  if (!Object().ActiveInTree()) state->Apply(applyRoot);
  if (!recursive) return;
  for (int i = 0; i < target->ChildCount(); ++i) Reconnect(target->Child(i), applyRoot, true);
}

void ResetDynamicHierarchy::ReconnectAll() {
  disconnectedTransforms.ReserveListUsage();
  // A copy of the handles: Reconnect removes entries while this walks.
  const std::vector<engine::Ref<engine::Transform>> walked = disconnectedTransforms.List();
  for (const engine::Ref<engine::Transform>& entry : walked) {
    if (engine::Transform* transform = entry.Get()) Reconnect(transform, false, true);
  }
  disconnectedTransforms.ReleaseListUsage();
  disconnectedTransforms.Clear();
  // Parts destroyed while disconnected never reconnect; the resetter has nothing left out.
  activeResets.Remove(engine::Ref<ResetDynamicHierarchy>(this));
}

void ResetDynamicHierarchy::ForceReconnectAll() {
  activeResets.ReserveListUsage();
  const std::vector<engine::Ref<ResetDynamicHierarchy>> walked = activeResets.List();
  for (const engine::Ref<ResetDynamicHierarchy>& entry : walked) {
    if (ResetDynamicHierarchy* reset = entry.Get()) {
      reset->ReconnectAll();
      reset->DoReset(true);
    }
  }
  activeResets.ReleaseListUsage();
  activeResets.Clear();
}

void ResetDynamicHierarchy::OnDisable() {
  if (!resetOnDisable) return;
  // The prop is being switched off: its own active flag must not be turned back on from here.
  ResetStates(false, this);
}

void ResetDynamicHierarchy::OnDestroy() { activeResets.Remove(engine::Ref<ResetDynamicHierarchy>(this)); }
