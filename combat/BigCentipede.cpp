/*
 * Drives the head along a fixed line in a repeating cycle of showing, passing the exit, hiding and
 * reappearing. OnStart fixes the direction and both end points; OnPhysicsStep moves the body in
 * either phase. OnFrame compares progress along the line to decide when to burrow, and a timer
 * decides when to come back. The body sections read the same points and direction.
 */
#include "combat/BigCentipede.h"

#include "combat/BigCentipedeSection.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshDraw.h"
#include "foundation/Extensions.h"

REFLECT_TYPE(BigCentipede, engine::Component) {
  REFLECT_FIELD(entryDust);
  REFLECT_FIELD(exitDust);
  REFLECT_FIELD_NOSAVE(entryPoint);
  REFLECT_FIELD_NOSAVE(exitPoint);
  REFLECT_FIELD(burrowTime);
  REFLECT_FIELD(moveSpeed);
  REFLECT_FIELD_NOSAVE(direction);
  REFLECT_FIELD_NOSAVE(fadingAudio);
  REFLECT_FIELD_NOSAVE(isBurrowing);
  REFLECT_FIELD_NOSAVE(burrowTimer);
  REFLECT_FIELD(entry);
  REFLECT_FIELD(exit);
  REFLECT_READONLY_PROPERTY(EntryPoint, EntryPoint);
  REFLECT_READONLY_PROPERTY(ExitPoint, ExitPoint);
  REFLECT_READONLY_PROPERTY(Direction, Direction);
}

void BigCentipede::OnCreate() {
  body = Object().Get<engine::Body2D>();
  meshRenderer = Object().Get<engine::MeshDraw>();
  audioSource = Object().Get<engine::SoundSource>();
  sections.clear();
  for (BigCentipedeSection* section : Object().GetAllInChildren<BigCentipedeSection>(true)) sections.emplace_back(section);
  // A random pitch per instance keeps several centipedes from sounding identical.
  if (engine::SoundSource* audio = audioSource.Get()) audio->pitch = engine::Random::Float(0.8f, 1.15f);
}

void BigCentipede::OnStart() {
  engine::Transform& t = Transform();
  // Taken once from the starting rotation. Movement and every Progress comparison use it, so
  // turning the object later does not bend the path.
  direction = engine::Vec2(t.Right()).Normalized();
  const engine::Vec2 position(t.Position());

  // The dust stays at its point while the head moves on.
  if (engine::ParticleEmitter* dust = entryDust.Get()) dust->Transform().SetParent(nullptr);
  if (const engine::Transform* placed = entry.Get()) {
    entryPoint = engine::Vec2(placed->Position());
    if (engine::ParticleEmitter* dust = entryDust.Get()) Extensions::SetPosition2D(dust->Transform(), entryPoint);
  } else {
    // Starting at x = 20 and facing right, the entry falls at 8 and the exit at 26.
    entryPoint = position - direction * DefaultEntryDistance;
  }
  if (engine::ParticleEmitter* dust = exitDust.Get()) dust->Transform().SetParent(nullptr);
  if (const engine::Transform* placed = exit.Get()) {
    exitPoint = engine::Vec2(placed->Position());
    if (engine::ParticleEmitter* dust = exitDust.Get()) Extensions::SetPosition2D(dust->Transform(), exitPoint);
  } else {
    exitPoint = position + direction * DefaultExitDistance;
  }
  // Passing false leaves the head where it was placed, but still plays the entry dust and starts
  // the sound fade.
  UnBurrow(false);
}

void BigCentipede::UnBurrow(bool move) {
  if (engine::ParticleEmitter* dust = entryDust.Get()) dust->Play();
  isBurrowing = false;
  // With the entry at x = 8 and travel to the right, the head restarts at 5.4.
  if (move) Extensions::SetPosition2D(Transform(), entryPoint - direction * ReappearDistance);
  if (engine::ParticleEmitter* dust = exitDust.Get()) dust->Stop();
  SetShown(true);
  if (engine::SoundSource* audio = audioSource.Get()) {
    // Starts silent; OnFrame raises the volume at 1.5 per second, reaching full in about 0.67
    // seconds.
    audio->volume = 0.0f;
    fadingAudio = true;
  }
}

void BigCentipede::Burrow() {
  if (engine::ParticleEmitter* dust = exitDust.Get()) dust->Play();
  // Each hiding counts from zero, otherwise the second one would end almost at once.
  burrowTimer = 0.0f;
  isBurrowing = true;
  SetShown(false);
}

void BigCentipede::OnPhysicsStep() {
  if (!required_.Check(body.IsAlive(), *this, "body")) return;
  // Scaled by the fixed step: speed 10 with a step of 0.02 moves 0.2 units.
  body->MovePosition(body->Position() + direction * (moveSpeed * engine::Time::FixedDelta()));
}

void BigCentipede::OnFrame() {
  // The exit test is skipped while hidden. The body is still beyond the exit then, so testing it
  // would call Burrow each frame and keep resetting the timer.
  if (isBurrowing) {
    burrowTimer += engine::Time::Delta();
    if (burrowTimer > burrowTime) UnBurrow(true);
  } else if (Progress(engine::Vec2(Transform().Position())) > Progress(exitPoint)) {
    Burrow();
  }
  if (fadingAudio) {
    // Without a source there is nothing to fade.
    if (engine::SoundSource* audio = audioSource.Get()) {
      audio->volume += engine::Time::Delta() * AudioFadeRate;
      if (audio->volume > 1.0f) {
        audio->volume = 1.0f;
        fadingAudio = false;
      }
    } else {
      fadingAudio = false;
    }
  }
}

void BigCentipede::SetShown(bool shown) {
  if (required_.Check(meshRenderer.IsAlive(), *this, "meshRenderer")) meshRenderer->SetEnabled(shown);
}
