/*
 * Moves an orb through Floating, Zooming and Collected, with OnFrame driving each change. While
 * floating, the velocity given in OnEnable carries it; while zooming, the position is computed
 * directly between zoomPosition and startPosition. startPosition has two roles: it first records
 * where the orb was enabled and is overwritten with the hero's place if a hero is known when the
 * zoom begins.
 */
#include "world/props/SpellGetOrb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailDraw.h"
#include "flow/GameManager.h"
#include "hero/HeroController.h"

REFLECT_TYPE(SpellGetOrb, engine::Component) {
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD(rb2d);
  REFLECT_FIELD(trailObject);
  REFLECT_FIELD(trailRenderer);
  REFLECT_FIELD(orbGetObject);
  REFLECT_FIELD(ptIdle);
  REFLECT_FIELD(ptZoom);
  REFLECT_FIELD(trackToHero);
  REFLECT_FIELD(accel);
  REFLECT_FIELD(accelMultiplier);
}

namespace {

constexpr int Floating = 0;
constexpr int Zooming = 1;
constexpr int Collected = 2;
constexpr float HeroDrop = 0.5f;

}  // namespace

void SpellGetOrb::OnStart() {
  engine::Vec3 position = Transform().Position();
  position.x += engine::Random::Float(-0.1f, 0.1f);
  position.y += engine::Random::Float(-0.2f, 0.2f);
  // The depth is replaced, while x and y are only shifted from where they were.
  position.z = engine::Random::Float(-6.0f, 6.0f);
  Transform().SetPosition(position);
  idleTime = engine::Random::Float(2.5f, 4.5f);
  const float k = engine::Random::Float(0.3f, 0.7f);
  Transform().SetLocalScale(engine::Vec3(k, k, 0.0f));
}

void SpellGetOrb::OnEnable() {
  if (trackToHero) {
    // Cleared first, so a hero from an earlier enabling is not kept when neither lookup finds one.
    hero.Reset();
    GameManager* gm = GameManager::UnsafeInstance();
    if (HeroController* h = gm != nullptr ? gm->hero_ctrl.Get() : nullptr) {
      hero = engine::Ref<engine::SceneObject>(&h->Object());
    } else if (engine::SceneObject* player = engine::World::FindWithTag("Player")) {
      hero = engine::Ref<engine::SceneObject>(player);
    }
  }
  startPosition = Transform().Position();
  const float speed = engine::Random::Float(3.0f, 20.0f);
  const float angle = engine::Random::Float(0.0f, 360.0f) * std::numbers::pi_v<float> / 180.0f;
  if (engine::Body2D* body = rb2d.Get()) {
    // The 1.25 widens the burst sideways: a speed of 10 gives 12.5 along x but 10 along y.
    body->SetVelocity(engine::Vec2(1.25f * speed * std::cos(angle), speed * std::sin(angle)));
  }
}

void SpellGetOrb::StopBody() {
  if (engine::Body2D* body = rb2d.Get()) body->SetVelocity(engine::Vec2());
}

void SpellGetOrb::OnFrame() {
  const float dt = engine::Time::Delta();
  if (state == Floating) {
    timer += dt;
    if (timer < idleTime) return;
    // Stopped before the zoom, since a leftover drift would compete with the positions written
    // below.
    StopBody();
    if (engine::SceneObject* trail = trailObject.Get()) trail->SetActive(true);
    zoomPosition = Transform().Position();
    if (engine::ParticleEmitter* idle = ptIdle.Get()) idle->Stop();
    if (engine::ParticleEmitter* zoom = ptZoom.Get()) zoom->Play();
    state = Zooming;
    // Without a hero the orb flies back where it started.
    if (const engine::SceneObject* target = hero.Get()) {
      // Sampled once, so the orb heads for where the hero stood at this moment and does not follow
      // later movement.
      startPosition = target->Transform().Position();
      startPosition.y -= HeroDrop;
    }
  } else if (state == Zooming) {
    if (engine::TrailDraw* trail = trailRenderer.Get()) trail->startWidth = Transform().LocalScale().x;
    // Read before the timer advances, so the first zooming frame leaves the orb at zoomPosition.
    const float t = std::clamp(lerpTimer, 0.0f, 1.0f);
    Transform().SetPosition(zoomPosition + (startPosition - zoomPosition) * t);
    lerpTimer += dt * accel;
    // The rate itself grows, which gives the rush at the end. With steps of 0.1 s and the
    // defaults, accel goes 0.5, 1.7, 2.9 and lerpTimer 0.05, 0.22, 0.51.
    accel += dt * accelMultiplier;
    if (lerpTimer < 1.0f) return;
    state = Collected;
    StopBody();
    if (engine::Renderer* sprite = spriteRenderer.Get()) sprite->SetEnabled(false);
    if (engine::SceneObject* trail = trailObject.Get()) trail->SetActive(false);
    if (engine::SceneObject* get = orbGetObject.Get()) get->SetActive(true);
    if (engine::ParticleEmitter* zoom = ptZoom.Get()) zoom->Stop();
  }
}
