/*
 * Moves a body at constant speed along a surface and reverses it at obstacles and edges. OnStart
 * works out the surface type and first velocity from rotation and scale, sets recoil and gravity
 * to suit, and starts Walk. Walk probes the terrain each frame through MustTurn and hands over to
 * Turn, which flips the facing and the velocity together. OnCreate has to run before this, because
 * it fetches the components these steps use.
 */
#include "combat/Crawler.h"

#include "combat/Recoil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Extensions.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

REFLECT_ENUM(Crawler::CrawlerType, "Crawler.CrawlerType") {
  REFLECT_ENUM_VALUE(Floor);
  REFLECT_ENUM_VALUE(Roof);
  REFLECT_ENUM_VALUE(Wall);
}

REFLECT_TYPE(Crawler, engine::Component) {
  REFLECT_FIELD(speed);
  REFLECT_FIELD(wallCheck);
  REFLECT_FIELD(groundCheck);
  REFLECT_FIELD_NOSAVE(velocity);
  REFLECT_FIELD_NOSAVE(type);
}

void Crawler::OnCreate() {
  body = Object().Get<engine::Body2D>();
  recoil = Object().Get<Recoil>();
  anim = Object().Get<SpriteAnimator>();
}

void Crawler::OnStart() {
  const float a = Transform().Euler().z;
  const engine::Vec3 scale = Transform().LocalScale();
  // The bounds overlap on purpose: the first range that holds wins.
  if (a >= 45.0f && a <= 135.0f) {
    type = CrawlerType::Wall;
    // At 90 degrees with a positive x scale the crawler's negative x axis points down in the
    // world, so a speed of 2 gives (0, -2).
    velocity = engine::Vec2(0.0f, scale.x > 0.0f ? -speed : speed);
  } else if (a >= 135.0f && a <= 225.0f) {
    // Half a turn swaps the two surfaces, and a negative y scale swaps them back.
    type = scale.y > 0.0f ? CrawlerType::Roof : CrawlerType::Floor;
    velocity = engine::Vec2(scale.x < 0.0f ? -speed : speed, 0.0f);
  } else if (a >= 225.0f && a <= 315.0f) {
    type = CrawlerType::Wall;
    velocity = engine::Vec2(0.0f, scale.x < 0.0f ? -speed : speed);
  } else {
    type = scale.y > 0.0f ? CrawlerType::Floor : CrawlerType::Roof;
    velocity = engine::Vec2(scale.x > 0.0f ? -speed : speed, 0.0f);
  }

  const bool onFloor = type == CrawlerType::Floor;
  if (required_.Check(recoil.IsAlive(), *this, "recoil")) {
    Recoil& r = *recoil;
    r.SetRecoilSpeed(0.0f);
    r.freezeInPlace = !onFloor;
    // Also while a turn runs: the turn's own clip goes on, but the crawler moves again.
    r.OnCancelRecoil.Add(*this, [this] { SetBodyVelocity(velocity); });
  }
  // Gravity would pull the crawler off a wall or a roof, so only a floor crawler keeps it.
  if (required_.Check(body.IsAlive(), *this, "body")) body->SetGravityScale(onFloor ? 1.0f : 0.0f);
  StartRoutine(Walk());
}

engine::RayHit2D Crawler::CheckRayLocal(engine::Vec3 localOrigin, engine::Vec2 localDirection, float length) const {
  const engine::Vec3 origin = Transform().PointToWorld(localOrigin);
  const engine::Vec3 direction = Transform().DirectionToWorld(engine::Vec3(localDirection));
  return engine::Physics2D::Raycast(engine::Vec2(origin), engine::Vec2(direction), length, TerrainMask);
}

bool Crawler::MustTurn() {
  const engine::Vec3 scale = Transform().LocalScale();
  // A crawler faces away from its positive x axis.
  if (required_.Check(wallCheck.IsAlive(), *this, "wallCheck")) {
    // The ray's direction ignores scale while its origin does not, so the mirroring must go into
    // the sign here. Without it the ray would point backwards after the first turn.
    const engine::Vec2 ahead(scale.x > 0.0f ? -1.0f : 1.0f, 0.0f);
    if (CheckRayLocal(wallCheck->LocalPosition(), ahead, 1.0f)) return true;
  }
  if (required_.Check(groundCheck.IsAlive(), *this, "groundCheck")) {
    const engine::Vec2 down(0.0f, scale.y > 0.0f ? -1.0f : 1.0f);
    // No terrain within one unit of the ground probe means the surface ends here.
    if (!CheckRayLocal(groundCheck->LocalPosition(), down, 1.0f)) return true;
  }
  return false;
}

engine::Routine Crawler::Walk() {
  for (;;) {
    Play("Walk");
    SetBodyVelocity(velocity);
    while (!MustTurn()) co_await engine::NextFrame{};
    co_await Turn();
    // The reversed velocity reaches the body when the loop starts again, one frame after the turn.
    co_await engine::NextFrame{};
  }
}

engine::Routine Crawler::Turn() {
  turning_ = true;
  SetBodyVelocity(engine::Vec2(0.0f, 0.0f));
  if (required_.Check(anim.IsAlive(), *this, "anim")) {
    co_await Extensions::PlayAnimWait(*anim, "Turn");
  } else {
    // Without the clip the turn still takes a frame, so the crawler never turns twice in one.
    co_await engine::NextFrame{};
  }
  engine::Vec3 scale = Transform().LocalScale();
  scale.x = -scale.x;
  Transform().SetLocalScale(scale);
  // Scale and velocity must flip together, or the crawler would move away from its probes.
  // Negating both components serves floors and walls alike: (0, -2) becomes (0, 2).
  velocity = engine::Vec2(-velocity.x, -velocity.y);
  turning_ = false;
}

void Crawler::SetBodyVelocity(engine::Vec2 value) {
  if (required_.Check(body.IsAlive(), *this, "body")) body->SetVelocity(value);
}

void Crawler::Play(const char* clip) {
  if (required_.Check(anim.IsAlive(), *this, "anim")) anim->Play(clip);
}
