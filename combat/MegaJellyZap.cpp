/*
 * Runs one of two timed strike coroutines each time the component is enabled, chosen by type, and
 * stops it on disable. OnCreate caches the collider, the fader and the animator's mesh, and the
 * sequences test each before use, so a missing part loses its effect while the rest carries on.
 * Both sequences switch the collider on for the one-second strike and off again after it.
 */
#include "combat/MegaJellyZap.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/CircleShape.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshDraw.h"
#include "foundation/Extensions.h"
#include "foundation/ObjectPoolExtensions.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "presentation/ColorFader.h"

REFLECT_ENUM(MegaJellyZap::Type, "MegaJellyZap.Type") {
  REFLECT_ENUM_VALUE(Zap);
  REFLECT_ENUM_VALUE(MultiZap);
}

REFLECT_TYPE(MegaJellyZap, engine::Component) {
  REFLECT_FIELD(type);
  REFLECT_FIELD(ptAttack);
  REFLECT_FIELD(ptAntic);
  REFLECT_FIELD(audioSourcePrefab);
  REFLECT_FIELD(zapBugPt1);
  REFLECT_FIELD(zapBugPt2);
  REFLECT_FIELD(anim);
}

namespace {

void Play(const engine::Ref<engine::ParticleEmitter>& emitter) {
  if (engine::ParticleEmitter* e = emitter.Get()) e->Play();
}

void Stop(const engine::Ref<engine::ParticleEmitter>& emitter) {
  if (engine::ParticleEmitter* e = emitter.Get()) e->Stop();
}

}  // namespace

void MegaJellyZap::OnCreate() {
  // The mesh is looked up on the animator's object, which need not be this one.
  if (const SpriteAnimator* animator = anim.Get()) animMesh = animator->Object().Get<engine::MeshDraw>();
  col = Object().Get<engine::CircleShape>();
  fade = Object().GetInChildren<ColorFader>(true);
}

void MegaJellyZap::OnEnable() {
  routine = StartRoutine(type == Type::MultiZap ? MultiZapSequence() : ZapSequence());
}

// A sequence cut short leaves the collider and particles as they were at that moment, which is why
// both sequences begin by switching the collider and the attack particles off.
void MegaJellyZap::OnDisable() {
  StopRoutine(routine);
  routine = engine::RoutineHandle();
}

engine::Routine MegaJellyZap::ZapSequence() {
  SetCollider(false);
  Stop(ptAttack);
  Play(ptAntic);
  if (ColorFader* f = fade.Get()) f->Fade(true);
  co_await engine::WaitSeconds(0.5);
  zapBugPt1.SpawnAndPlayOneShot(audioSourcePrefab.Get(), Transform().Position());
  SetCollider(true);
  Play(ptAttack);
  co_await engine::WaitSeconds(1.0);
  zapBugPt2.SpawnAndPlayOneShot(audioSourcePrefab.Get(), Transform().Position());
  if (ColorFader* f = fade.Get()) f->Fade(false);
  Stop(ptAttack);
  Stop(ptAntic);
  SetCollider(false);
  // Gives the fade and the last particles a second to play out before the object goes back to the
  // pool.
  co_await engine::WaitSeconds(1.0);
  ObjectPoolExtensions::Recycle(&Object());
}

engine::Routine MegaJellyZap::MultiZapSequence() {
  SetMeshShown(false);
  SetCollider(false);
  Stop(ptAttack);
  engine::Transform& t = Transform();
  // Int leaves out its upper bound, so the draw is 0 or 1 and the zap is mirrored about half the
  // time.
  Extensions::SetScaleX(t, engine::Random::Int(0, 2) == 0 ? -1.0f : 1.0f);
  Extensions::SetRotation2D(t, engine::Random::Float(0.0f, 360.0f));
  // The mesh is still hidden during this random wait, so zaps enabled together do not all strike
  // in step.
  co_await engine::WaitSeconds(engine::Random::Float(0.0f, 0.5f));
  // Without an animator the clips are skipped; the timing and the strike stay.
  if (SpriteAnimator* a = anim.Get()) a->Play("Zap Antic");
  SetMeshShown(true);
  co_await engine::WaitSeconds(0.8);
  SetCollider(true);
  Play(ptAttack);
  if (SpriteAnimator* a = anim.Get()) a->Play("Zap");
  co_await engine::WaitSeconds(1.0);
  Stop(ptAttack);
  SetCollider(false);
  // Waits on the clip itself, so the total length varies with it; without an animator the mesh is
  // hidden at once.
  if (SpriteAnimator* a = anim.Get()) co_await Extensions::PlayAnimWait(*a, "Zap End");
  SetMeshShown(false);
  co_await engine::WaitSeconds(0.5);
  Object().SetActive(false);
}

void MegaJellyZap::SetCollider(bool on) {
  if (engine::CircleShape* c = col.Get()) c->SetEnabled(on);
}

void MegaJellyZap::SetMeshShown(bool shown) {
  if (engine::MeshDraw* mesh = animMesh.Get()) mesh->SetEnabled(shown);
}
