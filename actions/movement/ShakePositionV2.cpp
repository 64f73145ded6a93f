/*
 * Displaces a transform around the world position it had on entry and puts it back afterwards.
 * Entry captures the target and takes the first shake step at once; later frames repeat the step
 * until the time is up or the target is gone, when Stop sends the event and finishes. Stop also
 * clears the target, so the exit moves the object back only when the state is left mid-shake.
 */
#include "actions/movement/ShakePositionV2.h"

#include "actions/movement/Shake.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "flow/ConfigManager.h"

REFLECT_ACTION(ShakePositionV2, engine::Action) {
  REFLECT_FIELD(Target);
  REFLECT_FIELD(Extents);
  REFLECT_FIELD(Duration);
  REFLECT_FIELD(IsLooping);
  REFLECT_FIELD(StopEvent);
  REFLECT_FIELD(FpsLimit);
  REFLECT_FIELD(IsCameraShake);
}

void ShakePositionV2::Reset() {
  Target = engine::OwnerObject::Owner();
  Extents = engine::Vec3Param();
  Duration = engine::FloatParam(1.0f);
  IsLooping = engine::BoolParam(false);
  StopEvent = engine::EventRef();
  FpsLimit = engine::FloatParam();
  IsCameraShake = engine::BoolParam();
}

void ShakePositionV2::OnEnter() {
  timer = 0.0f;
  engine::SceneObject* object = Target.Resolve(*this);
  target = object != nullptr ? engine::Ref<engine::Transform>(&object->Transform()) : engine::Ref<engine::Transform>();
  if (object != nullptr) startingWorldPosition = object->Transform().Position();
  Step();
}

void ShakePositionV2::OnFrame() { Step(); }

void ShakePositionV2::Step() {
  engine::Transform* t = target.Get();
  if (t == nullptr) {
    Stop();
    return;
  }
  timer += engine::Time::Delta();
  const float fps = FpsLimit.Value();
  if (fps > 0.0f) {
    const double now = engine::Time::UnscaledNowDouble();
    // The timer has already advanced, so a skipped frame still counts toward the fade, but the end
    // test waits for the next permitted frame. An FpsLimit of 20 spaces those at least 0.05 s
    // apart.
    if (now < nextUpdateTime) return;
    nextUpdateTime = now + 1.0 / double(fps);
  }
  const bool looping = IsLooping.Value();
  float k = looping ? 1.0f : movement::ShakeFade(timer, Duration.Value());
  if (IsCameraShake.Value()) k *= ConfigManager::CameraShakeMultiplier();
  // Each offset is applied to the entry position, not the current one, so successive shakes cannot
  // add up to a drift.
  t->SetPosition(startingWorldPosition + movement::ShakeOffset(Extents.Value(), k));
  if (!looping && timer > Duration.Value()) Stop();
}

void ShakePositionV2::Stop() {
  if (engine::Transform* t = target.Get()) t->SetPosition(startingWorldPosition);
  target = engine::Ref<engine::Transform>();
  SendEvent(StopEvent);
  Finish();
}

void ShakePositionV2::OnExit() {
  if (engine::Transform* t = target.Get()) t->SetPosition(startingWorldPosition);
}
