/*
 * Runs tufts whose look comes from animator states: idle, push and dead. OnCreate lists the tuft
 * in the shared grasses list and looks up its components, and OnStart picks the starting state.
 * Contacts go through Push, which PushAll also calls on every listed tuft, while a damaging Hit
 * spawns the debris and ends the tuft's reactions. Hit and OnFrame share the particle timer: Hit
 * sets it and switches the component on, and OnFrame counts it down and switches the component off
 * again.
 */
#include "world/props/Grass.h"

#include <algorithm>

#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPool.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "presentation/audio/RandomAudioClipTableExtensions.h"
#include "world/props/FSMActionReplacements.h"

REFLECT_TYPE(Grass, engine::Component) {
  REFLECT_FIELD(isInfectable);
  REFLECT_FIELD(inertBackgroundThreshold);
  REFLECT_FIELD(inertForegroundThreshold);
  REFLECT_FIELD(infectedColor);
  REFLECT_FIELD(preventPushAnimation);
  REFLECT_FIELD(slashImpactPrefab);
  REFLECT_FIELD(slashImpactRotationMin);
  REFLECT_FIELD(slashImpactRotationMax);
  REFLECT_FIELD(slashImpactScale);
  REFLECT_FIELD(infectedCutPrefab0);
  REFLECT_FIELD(infectedCutPrefab1);
  REFLECT_FIELD(cutPrefab0);
  REFLECT_FIELD(cutPrefab1);
  REFLECT_FIELD(childParticleSystem);
  REFLECT_FIELD(childParticleSystemDuration);
  REFLECT_FIELD(pushAudioClipTable);
  REFLECT_FIELD(cutAudioClipTable);
  REFLECT_FIELD_NOSAVE(isInfected);
  REFLECT_FIELD_NOSAVE(isCut);
  REFLECT_METHOD(Push);
  REFLECT_METHOD(PushAll);
}

namespace {

// The bool only gives the lambda something to initialise, so the hooks are registered during
// static initialisation, before any tuft is created.
const bool grassRegistered = [] {
  engine::Startup::Before(0, &Grass::Init);
  engine::Engine::RegisterModule(engine::EngineModule{"Grass", 0, nullptr, [] { Grass::grasses.clear(); }});
  return true;
}();

int IdleState() {
  static const int id = engine::StateAnimator::NameHash("Idle");
  return id;
}
int PushState() {
  static const int id = engine::StateAnimator::NameHash("Push");
  return id;
}
int DeadState() {
  static const int id = engine::StateAnimator::NameHash("Dead");
  return id;
}

}  // namespace

void Grass::Init() { grasses.clear(); }

void Grass::OnCreate() {
  grasses.emplace_back(this);
  animator = engine::Ref<engine::StateAnimator>(Object().Get<engine::StateAnimator>());
  bodyCollider = engine::Ref<engine::Shape2D>(Object().Get<engine::Shape2D>());
  audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
}

void Grass::OnDestroy() {
  // Entries whose tuft is already gone are dropped in the same pass.
  std::erase_if(grasses, [this](const engine::Ref<Grass>& g) { return !g || g.Get() == this; });
}

void Grass::OnStart() {
  // With the default limits a tuft at z 2 or -2 stops here, so it gets neither the infected tint
  // nor a random idle phase.
  const float z = Transform().Position().z;
  if (z > inertBackgroundThreshold || z < inertForegroundThreshold) {
    SetEnabled(false);
    return;
  }
  if (isInfectable && engine::World::FindWithTag("Infected Flag") != nullptr) {
    isInfected = true;
    FSMActionReplacements::SetMaterialColor(this, infectedColor);
  }
  // A random start point in the clip keeps neighbouring tufts from idling in step.
  if (animator) animator->Play(IdleState(), 0, engine::Random::Float(0.0f, 1.0f));
}

void Grass::OnFrame() {
  // The time is taken off before the test, so a timer of 5 with half-second frames stops the
  // particles on the tenth frame.
  childParticleSystemTimer -= engine::Time::Delta();
  if (childParticleSystemTimer > 0.0f) return;
  if (childParticleSystem) childParticleSystem->Stop();
  SetEnabled(false);
}

void Grass::OnTriggerBegin(engine::Shape2D&) {
  if (!preventPushAnimation) Push(false);
}

void Grass::Push(bool isAllGrass) {
  if (isCut) return;
  // PushAll passes true, so a mass push plays no push sounds; a single contact passes false and
  // does.
  if (!isAllGrass) RandomAudioClipTableExtensions::PlayOneShot(pushAudioClipTable.Get(), audioSource.Get());
  if (animator) animator->Play(PushState(), 0, 0.0f);
}

void Grass::PushAll() {
  // A copy: a push may destroy or create tufts through animation events.
  const std::vector<engine::Ref<Grass>> all = grasses;
  for (const engine::Ref<Grass>& g : all) {
    // Looked up again for each entry, because an earlier push in this loop may have destroyed the
    // tuft.
    if (Grass* grass = g.Get()) grass->Push(true);
  }
}

void Grass::Hit(HitInstance damageInstance) {
  if (damageInstance.DamageDealt <= 0 || isCut) return;
  // Set before anything is spawned or played, so a second hit or a later Push returns early and
  // cannot replace the dead state.
  isCut = true;
  if (bodyCollider) bodyCollider->SetEnabled(false);
  const engine::Vec3 position = Transform().Position();
  if (slashImpactPrefab) {
    // Angles run past a full turn to span zero: the default 340 to 380 means up to 20 degrees
    // either way, and 370 is the same as 10.
    const float angle = engine::Random::Float(slashImpactRotationMin, slashImpactRotationMax);
    if (engine::SceneObject* impact =
            ObjectPool::Spawn(slashImpactPrefab.Get(), position, engine::Quat::Euler(0.0f, 0.0f, angle))) {
      impact->Transform().SetLocalScale({slashImpactScale, slashImpactScale, 1.0f});
      engine::Vec3 local = impact->Transform().LocalPosition();
      local.z = 0.0f;
      impact->Transform().SetLocalPosition(local);
    }
  }
  const engine::Quat pieceRotation = engine::Quat::Euler(-90.0f, -90.0f, -0.01f);
  const engine::Ref<engine::SceneObject>& piece0 = isInfected ? infectedCutPrefab0 : cutPrefab0;
  const engine::Ref<engine::SceneObject>& piece1 = isInfected ? infectedCutPrefab1 : cutPrefab1;
  if (piece0) ObjectPool::Spawn(piece0.Get(), position, pieceRotation);
  if (piece1) ObjectPool::Spawn(piece1.Get(), position, pieceRotation);
  RandomAudioClipTableExtensions::PlayOneShot(cutAudioClipTable.Get(), audioSource.Get());
  if (animator) animator->Play(DeadState(), 0, 0.0f);
  // An infected tuft never plays the child particles. For the others the component must be
  // switched on, as it is normally off by now and OnFrame would not count the timer down.
  if (!isInfected && childParticleSystem) {
    childParticleSystem->Play();
    childParticleSystemTimer = childParticleSystemDuration;
    SetEnabled(true);
  } else {
    SetEnabled(false);
  }
}
