/*
 * Drives a drop through an endless cycle of idling, forming, falling, splashing and returning to
 * its start position. Loop runs the whole cycle as one routine, and the contact callback does no
 * more than raise `impacted`, which Loop polls once per frame. StopDrip holds the body still
 * outside the fall.
 */
#include "world/props/WaterDrip.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Extensions.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "presentation/audio/RandomAudioClipTableExtensions.h"

REFLECT_TYPE(WaterDrip, engine::Component) {
  REFLECT_FIELD(idleTimeMin);
  REFLECT_FIELD(idleTimeMax);
  REFLECT_FIELD(fallVelocity);
  REFLECT_FIELD(impactAudioClipTable);
  REFLECT_FIELD(impactTranslation);
  REFLECT_FIELD_NOSAVE(impacted);
  REFLECT_FIELD_NOSAVE(startPos);
}

void WaterDrip::OnCreate() {
  col = engine::Ref<engine::Shape2D>(Object().Get<engine::Shape2D>());
  body = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
  anim = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>());
  source = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
}

void WaterDrip::OnStart() {
  const engine::Vec3 position = Transform().Position();
  // Each cycle returns to this point, so the object has to be in its final place before it starts.
  startPos = {position.x, position.y};
  StartRoutine(Loop());
}

void WaterDrip::OnContactBegin(const engine::Contact2D&) { impacted = true; }

// Gravity and velocity both have to go: without gravity alone, the drop would keep drifting at its
// last speed. The collider is switched off too, so a resting drop makes no contacts.
void WaterDrip::StopDrip() {
  if (engine::Body2D* b = body.Get()) {
    b->SetGravityScale(0.0f);
    b->SetVelocity({0.0f, 0.0f});
  }
  if (engine::Shape2D* c = col.Get()) c->SetEnabled(false);
}

engine::Routine WaterDrip::Loop() {
  for (;;) {
    if (anim) anim->Play("Idle");
    StopDrip();
    // A new random pause in each cycle keeps neighbouring drips from falling in step.
    co_await engine::WaitSeconds(engine::Random::Float(idleTimeMin, idleTimeMax));
    if (engine::Shape2D* c = col.Get()) c->SetEnabled(true);
    // The collider is already on while the drop forms, but gravity is still off, so it stays in
    // place until the animation is done.
    if (anim) co_await Extensions::PlayAnimWait(*anim, "Drip");
    if (anim) anim->Play("Fall");
    if (engine::Body2D* b = body.Get()) {
      b->SetGravityScale(1.0f);
      b->SetVelocity({0.0f, fallVelocity});
    }
    // Drops any contact reported while the drop was still forming; left set, it would end the fall
    // almost at once.
    impacted = false;
    co_await engine::NextFrame{};
    while (!impacted) co_await engine::NextFrame{};
    StopDrip();
    RandomAudioClipTableExtensions::PlayOneShot(impactAudioClipTable.Get(), source.Get());
    engine::Vec3 position = Transform().Position();
    // Shifts the splash from where the body stopped: with an offset of -0.5, an impact at y 3.0
    // plays at 2.5. StopDrip has run by now, so the body does not move on during the animation.
    position.y += impactTranslation;
    Transform().SetPosition(position);
    if (anim) co_await Extensions::PlayAnimWait(*anim, "Impact");
    // Going back only after the splash has played keeps the impact frames at the point of impact.
    Transform().SetPosition({startPos.x, startPos.y, 0.0f});
  }
}
