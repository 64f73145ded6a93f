/*
 * Actions that set up, start and stop particle emitters on the object each one targets. The target
 * is resolved through FSMUtility when the action runs, and an emitter that is not found is
 * skipped. The setters for rate and speed can stay open and write again in every frame, and the
 * in-state player pairs a start on entry with a stop on exit. The others act once and finish.
 */
#include "actions/presentation/ParticleActions.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SetParticleEmission, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(emission);
}
REFLECT_ACTION(SetParticleEmissionRate, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(emissionRate);
  REFLECT_FIELD(everyFrame);
}
REFLECT_ACTION(SetParticleEmissionSpeed, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(emissionSpeed);
  REFLECT_FIELD(everyFrame);
}
REFLECT_ACTION(PlayParticleEmitter, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(emit);
}
REFLECT_ACTION(PlayParticleEmitterInState, engine::Action) { REFLECT_FIELD(gameObject); }
REFLECT_ACTION(StopParticleEmitter, engine::Action) { REFLECT_FIELD(gameObject); }
REFLECT_ACTION(StopParticleEmittersInChildren, engine::Action) { REFLECT_FIELD(gameObject); }

namespace {

// Only this emitter: the actions that mean the whole tree walk it themselves.
void StopOwn(engine::ParticleEmitter& emitter) {
  if (emitter.IsPlaying()) emitter.Stop(false);
}

// Depth-first walk: the object's own emitter, then its children. The starting object is not tested
// for being active, but an inactive child is skipped together with everything below it.
void StopTree(const engine::SceneObject& object) {
  if (auto* emitter = object.Get<engine::ParticleEmitter>()) StopOwn(*emitter);
  const engine::Transform& t = object.Transform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    const engine::SceneObject& child = t.Child(i)->Object();
    if (child.ActiveInTree()) StopTree(child);
  }
}

}  // namespace

void SetParticleEmission::Reset() {
  gameObject = engine::OwnerObject();
  emission = engine::BoolParam(false);
}

void SetParticleEmission::OnEnter() {
  if (auto* emitter = FSMUtility::GetSafe<engine::ParticleEmitter>(gameObject, *this)) {
    // Switches only the emission module; the emitter itself is neither started nor stopped.
    emitter->emission.enabled = emission.Value();
  }
  Finish();
}

void SetParticleEmissionRate::Reset() {
  gameObject = engine::OwnerObject();
  emissionRate = engine::FloatParam();
  everyFrame = false;
}

// With everyFrame the action stays open and OnFrame writes the rate again, so a changing variable
// behind emissionRate is followed. The emitter is looked up on each Apply, and not finding one
// does not end an everyFrame action.
void SetParticleEmissionRate::OnEnter() {
  Apply();
  if (!everyFrame) Finish();
}

void SetParticleEmissionRate::OnFrame() { Apply(); }

void SetParticleEmissionRate::Apply() {
  if (auto* emitter = FSMUtility::GetSafe<engine::ParticleEmitter>(gameObject, *this)) {
    // Replaces the whole curve with one built from the single value, so a curve set up on the
    // emitter before is lost.
    emitter->emission.rateOverTime = engine::RangeCurve(emissionRate.Value());
  }
}

void SetParticleEmissionSpeed::Reset() {
  gameObject = engine::OwnerObject();
  emissionSpeed = engine::FloatParam();
  everyFrame = false;
}

// Same flow as SetParticleEmissionRate: one write on entry, then either the end or a write per
// frame.
void SetParticleEmissionSpeed::OnEnter() {
  Apply();
  if (!everyFrame) Finish();
}

void SetParticleEmissionSpeed::OnFrame() { Apply(); }

void SetParticleEmissionSpeed::Apply() {
  if (auto* emitter = FSMUtility::GetSafe<engine::ParticleEmitter>(gameObject, *this)) {
    emitter->main.startSpeed = engine::RangeCurve(emissionSpeed.Value());
  }
}

void PlayParticleEmitter::Reset() {
  gameObject = engine::OwnerObject();
  emit = engine::IntParam(0);
}

void PlayParticleEmitter::OnEnter() {
  if (auto* emitter = FSMUtility::GetSafe<engine::ParticleEmitter>(gameObject, *this)) {
    // A positive count bursts whether or not the emitter is playing, and does not start it: 5
    // calls Emit(5) and never Play. At 0 or below, a running emitter is left as it is.
    if (emit.Value() > 0) emitter->Emit(emit.Value());
    else if (!emitter->IsPlaying()) emitter->Play();
  }
  Finish();
}

void PlayParticleEmitterInState::Reset() { gameObject = engine::OwnerObject(); }

void PlayParticleEmitterInState::OnEnter() {
  // Kept for OnExit, so the emitter stopped there is the one found here even if gameObject has
  // come to mean another object. There is no Finish: the action lasts as long as its state.
  emitter_ = engine::Ref<engine::ParticleEmitter>(FSMUtility::GetSafe<engine::ParticleEmitter>(gameObject, *this));
  if (engine::ParticleEmitter* emitter = emitter_.Get(); emitter != nullptr && !emitter->IsPlaying()) emitter->Play();
}

void PlayParticleEmitterInState::OnExit() {
  // Also stops an emitter that was already playing on entry. The reference is empty when none was
  // found.
  if (engine::ParticleEmitter* emitter = emitter_.Get(); emitter != nullptr && emitter->IsPlaying()) emitter->Stop();
}

void StopParticleEmitter::Reset() { gameObject = engine::OwnerObject(); }

void StopParticleEmitter::OnEnter() {
  auto* emitter = FSMUtility::GetSafe<engine::ParticleEmitter>(gameObject, *this);
  if (emitter != nullptr && emitter->IsPlaying()) emitter->Stop();
  Finish();
}

void StopParticleEmittersInChildren::Reset() { gameObject = engine::OwnerObject(); }

void StopParticleEmittersInChildren::OnEnter() {
  if (const engine::SceneObject* object = FSMUtility::GetSafe(gameObject, *this)) StopTree(*object);
  Finish();
}
