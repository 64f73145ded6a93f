/*
 * Drives a physics shard along three paths: the physics step samples its motion, a contact turns
 * that sample into a bounce, and the late frame adds belt travel. OnContactBegin uses the sampled
 * speed and direction rather than the body's velocity at the moment of the hit, which the
 * collision may already have changed. OnStart records the place the shard returns to when it drops
 * too low.
 */
#include "world/props/DropCrystal.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Collision2DUtils.h"

REFLECT_TYPE(DropCrystal, engine::Component) {
  REFLECT_FIELD(bounceFactor);
  REFLECT_FIELD(speedThreshold);
  REFLECT_FIELD_NOSAVE(speed);
  REFLECT_FIELD(animTimer);
  REFLECT_FIELD_NOSAVE(velocity);
  REFLECT_FIELD_NOSAVE(lastPos);
  REFLECT_FIELD_NOSAVE(rb);
  REFLECT_FIELD(chooser);
  REFLECT_FIELD(bouncing);
  REFLECT_FIELD_NOSAVE(stepCounter);
  REFLECT_FIELD_NOSAVE(xSpeed);
  REFLECT_FIELD_NOSAVE(ySpeed);
  REFLECT_FIELD_NOSAVE(onConveyor);
  REFLECT_FIELD_NOSAVE(startPos);
  // Two speeds cannot go by name: the belts call StartConveyorMove directly.
  REFLECT_METHOD(StopConveyorMove);
}

namespace {

// The motion is sampled once every this many steps plus one.
constexpr int SampleEvery = 10;
// Below this height the crystal has fallen out of the room.
constexpr float LostBelowY = 4.0f;
// Shorter displacements count as having no direction, so near-zero vectors are never normalized as
// a heading.
constexpr float StillLength = 0.00001f;

}  // namespace

void DropCrystal::OnStart() {
  engine::Vec3 position = Transform().Position();
  // A hair of depth apart, so neighbouring shards never tie in sprite order.
  position.z = engine::Random::Float(-0.01f, 0.01f);
  Transform().SetPosition(position);
  const float scale = engine::Random::Float(0.4f, 1.0f);
  Transform().SetLocalScale(engine::Vec3(scale, scale, scale));
  // Taken after the depth change, so a shard put back here keeps its own z.
  startPos = Transform().Position();
  rb = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
}

void DropCrystal::OnEnable() {
  // A shard switched off while on a belt would otherwise go on riding when enabled again.
  onConveyor = false;
  const engine::Vec3 euler = Transform().LocalEuler();
  Transform().SetLocalEuler(engine::Vec3(euler.x, euler.y, engine::Random::Float(0.0f, 360.0f)));
}

void DropCrystal::OnPhysicsStep() {
  // Ten steps only count up and the eleventh samples, so velocity is the displacement over the
  // whole interval, not units per second. The bounce takes only its direction from it.
  if (stepCounter < SampleEvery) {
    ++stepCounter;
    return;
  }
  const engine::Vec3 position = Transform().Position();
  const engine::Vec2 here(position.x, position.y);
  velocity = here - lastPos;
  lastPos = here;
  engine::Body2D* body = rb.Get();
  speed = body != nullptr ? body->Velocity().Magnitude() : 0.0f;
  if (position.y < LostBelowY) {
    Transform().SetPosition(startPos);
    if (body != nullptr) body->SetVelocity(engine::Vec2::Zero());
  }
  stepCounter = 0;
}

void DropCrystal::OnContactBegin(const engine::Contact2D& collision) {
  if (speed <= speedThreshold) return;
  engine::Body2D* body = rb.Get();
  if (body == nullptr) return;
  const engine::Vec2 normal = Collision2DUtils::GetSafeContact(collision).Normal;
  const engine::Vec2 direction = velocity.Magnitude() > StillLength ? velocity.Normalized() : engine::Vec2::Zero();
  const engine::Vec2 bounced = engine::Vec2::Reflect(direction, normal).Normalized();
  // The strength comes from the sampled speed: at 10 with a bounceFactor of 0.5, the shard leaves
  // at 4 to 6.
  body->SetVelocity(bounced * (speed * bounceFactor * engine::Random::Float(0.8f, 1.2f)));
}

void DropCrystal::StartConveyorMove(float c_xSpeed, float c_ySpeed) {
  xSpeed = c_xSpeed;
  ySpeed = c_ySpeed;
  onConveyor = true;
}

void DropCrystal::StopConveyorMove() { onConveyor = false; }

void DropCrystal::OnLateFrame() {
  if (!onConveyor || xSpeed == 0.0f) return;
  engine::Vec3 position = Transform().Position();
  position.x += xSpeed * engine::Time::Delta();
  Transform().SetPosition(position);
}
