#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SlabHeap.h"

namespace engine {

class SceneObject;
class Transform;
class Shape2D;
struct Contact2D;
class RenderTarget;

// The base of everything attached to a scene object. The object owns its components.
//
// Lifecycle (each step is a virtual the component may override; the base versions do nothing,
// so an override may call them or not):
// - OnCreate: once, the first time the object is active in the hierarchy (inside AddComponent,
//   SetActive(true), instantiate or scene activation); a component added to an inactive object
//   waits for the object's activation.
// - OnEnable / OnDisable: each time the component becomes / stops being active and enabled.
// - OnStart: once, at the start of the frame after the component was first active and enabled,
//   before its first OnFrame or OnPhysicsStep.
// - OnFrame, OnLateFrame, OnPhysicsStep, OnGui: per frame, after the per-frame calls, per
//   physics step, per GUI pass, while active and enabled.
// - OnDestroy: when destroyed, if it was created.
// An exception escaping a step is logged with its text and the next call goes on.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  // Components made one after another sit side by side, so the per-phase walks read memory
  // in order (see SlabHeap).
  static void* operator new(std::size_t size) { return SlabHeap::Allocate(size); }
  static void operator delete(void* component, std::size_t size) noexcept { SlabHeap::Free(component, size); }

  // The object this component is attached to; valid for the component's whole life.
  SceneObject& Object() const noexcept { return *object_; }
  engine::Transform& Transform() const noexcept;

  bool Enabled() const noexcept { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const noexcept { return enableCalled_; }
  bool HasCreated() const noexcept { return created_; }
  bool HasStarted() const noexcept { return started_; }

  // The registered type name ("HeroController"), or the C++ name when unregistered.
  std::string_view TypeName() const;

  // Starts a routine hosted by this component; its first step runs inside this call. Refused
  // with an error (empty handle) while the object is not active in the hierarchy.
  RoutineHandle StartRoutine(Routine routine);
  // As above, noting `name` (the routine method's name) so that it can be stopped by name.
  RoutineHandle StartRoutine(Routine routine, std::string_view name);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Steps, in call order.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnGui() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnAppQuit() {}
  virtual void OnAppFocus(bool) {}
  virtual void OnAppPause(bool) {}
  virtual void OnParentChanged() {}
  virtual void OnChildrenChanged() {}
  virtual void OnAfterLoad() {}
  virtual void OnBeforeSave() {}

  // Physics notices: every physics step while the pair touches, also to disabled components.
  virtual void OnTriggerBegin(Shape2D&) {}
  virtual void OnTriggerStay(Shape2D&) {}
  virtual void OnTriggerEnd(Shape2D&) {}
  virtual void OnContactBegin(const Contact2D&) {}
  virtual void OnContactStay(const Contact2D&) {}
  virtual void OnContactEnd(const Contact2D&) {}

  // Camera pass notices, to components on a rendering camera's object.
  virtual void OnBeforeCull() {}
  virtual void OnBeforeRender() {}
  virtual void OnImagePass(RenderTarget*, RenderTarget*) {}
  virtual void OnAfterRender() {}
  // Renderer visibility, at the camera pass.
  virtual void OnSeenChanged(bool) {}

  int ExecutionOrder() const noexcept { return executionOrder_; }
  uint64_t CreationSequence() const noexcept { return sequence_; }
  // The steps its type overrides (StepBits in ComponentSteps.h); every step when unknown.
  uint16_t UsedSteps() const noexcept { return steps_; }

 private:
  friend class Runtime;
  friend class RoutineScheduler;
  friend class SceneObject;

  SceneObject* object_ = nullptr;
  uint64_t sequence_ = 0;
  int executionOrder_ = 0;
  uint32_t hostedRoutines_ = 0;
  uint16_t steps_ = 0x3FF;
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
