/*
 * Stateless helpers over engine objects: transform edits, text and animator lookups, clip
 * playback, and event queries and delivery for state machines. The transform setters read the
 * current vector, replace some components and write it back whole. The event helpers recurse
 * through nested machines: the queries look at a machine's own declarations before its nested
 * ones, while delivery goes the other way and offers the event to nested machines first. Nothing
 * is kept between calls, so results depend on the arguments and the live objects they reach.
 */
#include "foundation/Extensions.h"

#include <unordered_set>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/MachineData.h"
#include "engine/render/MeshDraw.h"
#include "engine/ui/UiSelectable.h"
#include "foundation/SpriteAnimation/SpriteAnimationClip.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

// The position is read and written as a whole vector, so y and z go back exactly as they were
// read.
void Extensions::SetPositionX(engine::Transform& t, float x) {
  engine::Vec3 p = t.Position();
  t.SetPosition({x, p.y, p.z});
}

void Extensions::SetPositionY(engine::Transform& t, float y) {
  engine::Vec3 p = t.Position();
  t.SetPosition({p.x, y, p.z});
}

void Extensions::SetPositionZ(engine::Transform& t, float z) {
  engine::Vec3 p = t.Position();
  t.SetPosition({p.x, p.y, z});
}

void Extensions::SetPosition2D(engine::Transform& t, float x, float y) { t.SetPosition({x, y, t.Position().z}); }

void Extensions::SetPosition2D(engine::Transform& t, engine::Vec2 position) {
  SetPosition2D(t, position.x, position.y);
}

void Extensions::SetLocalPosition2D(engine::Transform& t, float x, float y) {
  t.SetLocalPosition({x, y, t.LocalPosition().z});
}

void Extensions::SetLocalPosition2D(engine::Transform& t, engine::Vec2 position) {
  SetLocalPosition2D(t, position.x, position.y);
}

void Extensions::SetPosition3D(engine::Transform& t, float x, float y, float z) { t.SetPosition({x, y, z}); }

void Extensions::SetScaleX(engine::Transform& t, float x) {
  engine::Vec3 s = t.LocalScale();
  t.SetLocalScale({x, s.y, s.z});
}

void Extensions::SetScaleY(engine::Transform& t, float y) {
  engine::Vec3 s = t.LocalScale();
  t.SetLocalScale({s.x, y, s.z});
}

void Extensions::SetScaleZ(engine::Transform& t, float z) {
  engine::Vec3 s = t.LocalScale();
  t.SetLocalScale({s.x, s.y, z});
}

void Extensions::SetScaleMatching(engine::Transform& t, float scale) { t.SetLocalScale({scale, scale, scale}); }

void Extensions::SetRotationZ(engine::Transform& t, float degrees) {
  engine::Vec3 e = t.LocalEuler();
  t.SetLocalEuler({e.x, e.y, degrees});
}

void Extensions::SetRotation2D(engine::Transform& t, float degrees) {
  engine::Vec3 e = t.Euler();
  t.SetEuler({e.x, e.y, degrees});
}

float Extensions::GetPositionX(const engine::Transform& t) { return t.Position().x; }
float Extensions::GetPositionY(const engine::Transform& t) { return t.Position().y; }
float Extensions::GetPositionZ(const engine::Transform& t) { return t.Position().z; }
float Extensions::GetScaleX(const engine::Transform& t) { return t.LocalScale().x; }
float Extensions::GetScaleY(const engine::Transform& t) { return t.LocalScale().y; }
float Extensions::GetScaleZ(const engine::Transform& t) { return t.LocalScale().z; }
float Extensions::GetRotation2D(const engine::Transform& t) { return t.LocalEuler().z; }

engine::Vec3 Extensions::GetSign(engine::Vec3 v) {
  // Negative zero compares equal to zero and gives 1; a NaN component fails the comparison and
  // gives -1.
  return {v.x >= 0.0f ? 1.0f : -1.0f, v.y >= 0.0f ? 1.0f : -1.0f, v.z >= 0.0f ? 1.0f : -1.0f};
}

bool Extensions::IsAny(std::string_view text, std::initializer_list<std::string_view> options) {
  for (std::string_view option : options) {
    if (option == text) return true;
  }
  return false;
}

bool Extensions::IsAny(std::string_view text, std::span<const std::string> options) {
  for (const std::string& option : options) {
    if (option == text) return true;
  }
  return false;
}

void Extensions::PlayOnSource(const engine::Ref<engine::SoundClip>& clip, engine::SoundSource* source,
                              float minPitch, float maxPitch) {
  if (!clip || source == nullptr) return;
  source->pitch = engine::Random::Float(minPitch, maxPitch);
  source->PlayOnce(clip);
}

void Extensions::SetActiveChildren(engine::SceneObject& object, bool active) {
  engine::Transform& t = object.Transform();
  // The child count is read again on each pass, so if switching a child shortens the list, the
  // loop does not index past its new end.
  for (int i = 0; i < t.ChildCount(); ++i) t.Child(i)->Object().SetActive(active);
}

void Extensions::SetActiveWithChildren(engine::MeshDraw& renderer, bool enabled) {
  engine::SceneObject& object = renderer.Object();
  if (object.Transform().ChildCount() == 0) {
    renderer.SetEnabled(enabled);
    return;
  }
  for (engine::MeshDraw* each : object.GetAllInChildren<engine::MeshDraw>(false)) each->SetEnabled(enabled);
}

std::vector<engine::AnimParameterInfo> Extensions::GetAnimatorParameters(const engine::StateAnimator& animator) {
  return animator.Parameters();
}

bool Extensions::HasParameter(const engine::StateAnimator& animator, std::string_view name,
                              std::optional<engine::AnimParamType> type) {
  for (const engine::AnimParameterInfo& parameter : animator.Parameters()) {
    // Without a type the name alone decides. With one, a parameter of the right name but another
    // type does not end the search.
    if (parameter.name == name && (!type || parameter.type == *type)) return true;
  }
  return false;
}

bool Extensions::HasParameter(const engine::StateAnimator& animator, int nameHash,
                              std::optional<engine::AnimParamType> type) {
  for (const engine::AnimParameterInfo& parameter : animator.Parameters()) {
    if (parameter.nameHash == nameHash && (!type || parameter.type == *type)) return true;
  }
  return false;
}

engine::UiSelectable* Extensions::GetFirstInteractable(engine::UiSelectable* start) {
  std::unordered_set<const engine::UiSelectable*> met;
  for (engine::UiSelectable* current = start; current != nullptr; current = current->navigation.selectOnDown.Get()) {
    // Insertion fails when this selectable was already visited. With A linking down to B and B
    // back to A, neither interactable, the third step meets A again and the answer is null.
    if (!met.insert(current).second) return nullptr;
    if (current->interactable) return current;
  }
  return nullptr;
}

// The name is taken by value so that the coroutine owns its text, whenever the body gets to run.
engine::Routine Extensions::PlayAnimWait(SpriteAnimator& animator, std::string name) {
  SpriteAnimationClip* clip = animator.GetClipByName(name);
  if (clip == nullptr) co_return;
  // Read before the wait, so the clip is not touched again after the routine resumes.
  const float duration = clip->Duration();
  animator.Play(clip);
  co_await engine::WaitSeconds(duration);
  co_await engine::WaitEndOfFrame{};
}

// Does not wait: the clip is started and the caller gets the time to wait for itself. A return of
// 0 can therefore mean that nothing was started.
float Extensions::PlayAnimGetTime(SpriteAnimator& animator, std::string_view name) {
  SpriteAnimationClip* clip = animator.GetClipByName(name);
  if (clip == nullptr) return 0.0f;
  animator.Play(clip);
  return clip->Duration();
}

namespace {

// An event counts as declared when it is in the event list or when some transition, global or of a
// state, uses it. A name that appears only on one state's transition is thus still found.
bool DataDeclaresEvent(const engine::MachineData& data, std::string_view eventName) {
  for (const std::string& e : data.events) {
    if (e == eventName) return true;
  }
  for (const auto& t : data.globalTransitions) {
    if (t.event == eventName) return true;
  }
  for (const auto& state : data.states) {
    for (const auto& t : state.transitions) {
      if (t.event == eventName) return true;
    }
  }
  return false;
}

// The machine's own declarations; before it is built, those of its data.
bool DeclaresEvent(const engine::Machine& machine, std::string_view eventName) {
  if (machine.HasEvent(eventName)) return true;
  const engine::MachineData* data = machine.Data();
  return data != nullptr && DataDeclaresEvent(*data, eventName);
}

// Recurses together with IsEventInFsmRecursive: each nested machine checks its own declarations
// and then its own nested machines. Entries whose machine is absent are skipped.
bool SubMachinesDeclare(engine::Machine& machine, std::string_view eventName) {
  auto& subs = machine.SubMachines();
  for (std::size_t i = 0; i < subs.size(); ++i) {
    engine::Machine* sub = subs[i].machine.Get();
    if (sub != nullptr && Extensions::IsEventInFsmRecursive(*sub, eventName)) return true;
  }
  return false;
}

}  // namespace

std::optional<bool> Extensions::IsEventValid(const engine::Ref<engine::Machine>& component, std::string_view eventName,
                                             bool isRequired) {
  // The name is tested before the component, so an empty required name gives false even when the
  // component is missing.
  if (eventName.empty()) return isRequired ? std::optional<bool>(false) : std::nullopt;
  engine::Machine* machine = component.Get();
  if (machine == nullptr) return std::nullopt;
  if (const engine::MachineData* shared = machine->Template()) {
    // The template stands in for the component's own declarations only; nested machines are still
    // taken from the component itself.
    return DataDeclaresEvent(*shared, eventName) || SubMachinesDeclare(*machine, eventName);
  }
  return IsEventInFsmRecursive(*machine, eventName);
}

bool Extensions::IsEventValid(const engine::Ref<engine::Machine>& component, std::string_view eventName) {
  // Folds three outcomes into two: a missing component, which has no value in the other form,
  // reads as false here.
  return IsEventValid(component, eventName, true).value_or(false);
}

bool Extensions::IsEventInFsmRecursive(engine::Machine& machine, std::string_view eventName) {
  return DeclaresEvent(machine, eventName) || SubMachinesDeclare(machine, eventName);
}

bool Extensions::SendEventRecursive(const engine::Ref<engine::Machine>& component, std::string_view eventName) {
  engine::Machine* machine = component.Get();
  return machine != nullptr && SendEventRecursive(*machine, eventName);
}

bool Extensions::SendEventRecursive(engine::Machine& machine, std::string_view eventName) {
  // This also shuts out the nested machines: below an unstarted machine nobody is offered the
  // event.
  if (!machine.Started()) return false;
  // By index: a handler may add nested machines.
  for (std::size_t i = 0; i < machine.SubMachines().size(); ++i) {
    // The entry is read only before the nested send. That send may grow the list and move its
    // entries, after which this reference must not be used.
    const engine::Machine::SubMachine& sub = machine.SubMachines()[i];
    engine::Machine* nested = sub.machine.Get();
    if (sub.active && nested != nullptr && SendEventRecursive(*nested, eventName)) return true;
  }
  // Copied into a string because the event may change the active state, and the comparison below
  // needs the old name. The name, loop count and action index together form the snapshot taken
  // before sending.
  const std::string stateBefore(machine.ActiveStateName());
  const bool hadState = machine.ActiveState() != nullptr;
  // Without an active state both numbers are -1, so entering a first state with loop count 0
  // already shows as a change.
  const int actionBefore = hadState ? machine.ActiveActionIndex() : -1;
  const int loopBefore = hadState ? machine.LoopCount() : -1;
  machine.SendEvent(eventName);
  // Catches changes that the name alone would miss. If the state keeps its name and loop count 0
  // but the running action goes from 2 to 0, the event counts as handled.
  if (machine.ActiveState() != nullptr &&
      (machine.LoopCount() != loopBefore || machine.ActiveActionIndex() != actionBefore)) {
    return true;
  }
  // Decides when both numbers are unchanged or no state is active any more. Going from "Idle" to
  // "Run", both at loop 0 and action 0, is seen only here.
  return machine.ActiveStateName() != stateBefore;
}
