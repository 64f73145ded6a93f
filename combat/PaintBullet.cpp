/*
 * Drives a pooled bullet from enable to recycle. While active is set it turns and stretches with
 * its velocity every frame, and a contact, the hero's box or an orbit shield ends the flight
 * through Burst. Burst starts a coroutine that halts the body, plays the impact, paints the
 * touched splats and recycles the object about a second later. The trigger callbacks keep
 * splatList current during the flight, and Paint reads it once, at the burst.
 */
#include "combat/PaintBullet.h"

#include <algorithm>

#include "combat/ProjectileShape.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/Collision2DUtils.h"
#include "foundation/ObjectPoolExtensions.h"

REFLECT_TYPE(PaintBullet, engine::Component) {
  REFLECT_FIELD(scaleMin);
  REFLECT_FIELD(scaleMax);
  REFLECT_FIELD_NOSAVE(scale);
  REFLECT_FIELD(stretchFactor);
  REFLECT_FIELD(stretchMinX);
  REFLECT_FIELD(stretchMaxY);
  REFLECT_FIELD(audioSourcePrefab);
  REFLECT_FIELD(splatClips);
  REFLECT_FIELD(impactParticle);
  REFLECT_FIELD(trailParticle);
  REFLECT_FIELD(splatEffect);
  REFLECT_FIELD(splatEffectSprite);
  REFLECT_FIELD(colourBlue);
  REFLECT_FIELD(colourRed);
  REFLECT_FIELD(colourPink);
  REFLECT_FIELD_NOSAVE(active);
  REFLECT_FIELD(colour);
  REFLECT_FIELD_NOSAVE(chance);
  REFLECT_FIELD_NOSAVE(painting);
  REFLECT_METHOD(OrbitShieldHit);
  REFLECT_METHOD(SetColourBlue);
  REFLECT_METHOD(SetColourRed);
}

void PaintBullet::OnCreate() {
  body = Object().Get<engine::Body2D>();
  col = Object().Get<engine::Shape2D>();
  sprite = Object().Get<engine::SpriteDraw>();
}

// A pooled bullet comes back in the state its last burst left: sprite and collider off, trail
// stopped, body kinematic. All of that is restored here, and a new random size is drawn for this
// flight.
void PaintBullet::OnEnable() {
  active = true;
  scale = engine::Random::Float(scaleMin, scaleMax);
  if (engine::SpriteDraw* s = sprite.Get()) s->SetEnabled(true);
  if (engine::Shape2D* c = col.Get()) c->SetEnabled(true);
  if (engine::ParticleEmitter* trail = trailParticle.Get()) trail->Play();
  if (engine::Body2D* b = body.Get()) {
    b->SetType(engine::BodyType2D::Dynamic);
    b->SetVelocity(engine::Vec2());
    b->SetAngularVelocity(0.0f);
  }
  // Trigger ends are ignored once active is false, so entries from the previous flight can still
  // be listed; left in, they would be painted by this one.
  splatList.clear();
  ApplyColour();
}

void PaintBullet::OnFrame() {
  if (!active) return;
  const engine::Body2D* b = body.Get();
  ProjectileShape::ApplyBulletFlight(Transform(), b != nullptr ? b->Velocity() : engine::Vec2(), scale, stretchFactor,
                                     stretchMinX, stretchMaxY);
}

void PaintBullet::SetColourBlue() {
  colour = 0;
  ApplyColour();
}

void PaintBullet::SetColourRed() {
  colour = 1;
  ApplyColour();
}

// Tints the bullet, its splat and both particle emitters alike, which lets Paint take its colour
// from the sprite. A colour outside 0 to 2 leaves the present tints alone.
void PaintBullet::ApplyColour() {
  engine::Color c;
  switch (colour) {
    case 0:
      c = colourBlue;
      break;
    case 1:
      c = colourRed;
      break;
    case 2:
      c = colourPink;
      break;
    default:
      return;
  }
  if (engine::SpriteDraw* s = sprite.Get()) s->color = c;
  if (engine::ToolkitSprite* splat = splatEffectSprite.Get()) splat->SetColor(c);
  if (engine::ParticleEmitter* impact = impactParticle.Get()) impact->main.startColor = engine::RangeGradient(c);
  if (engine::ParticleEmitter* trail = trailParticle.Get()) trail->main.startColor = engine::RangeGradient(c);
}

void PaintBullet::OnContactBegin(const engine::Contact2D& collision) {
  if (!active) return;
  Burst(Collision2DUtils::GetSafeContact(collision).Normal, true);
}

void PaintBullet::OnTriggerBegin(engine::Shape2D& other) {
  if (!active) return;
  const engine::SceneObject& object = other.Object();
  // With rotate false the impact rotation is 0 whatever the normal, so the empty normal does not
  // matter.
  if (object.tag == "HeroBox") Burst(engine::Vec2(), false);
  // Burst clears active at once, so a bullet that has just hit the hero goes no further and does
  // not touch the list.
  if (!active || object.tag != "Extra Tag") return;
  if (engine::SpriteDraw* renderer = object.Get<engine::SpriteDraw>()) splatList.emplace_back(renderer);
}

void PaintBullet::OnTriggerEnd(engine::Shape2D& other) {
  if (!active) return;
  const engine::SceneObject& object = other.Object();
  if (object.tag != "Extra Tag") return;
  const engine::Ref<engine::SpriteDraw> renderer(object.Get<engine::SpriteDraw>());
  const auto at = std::find(splatList.begin(), splatList.end(), renderer);
  // Takes out one entry only. A sprite whose object entered through two colliders is listed twice,
  // and stays listed until both have left.
  if (at != splatList.end()) splatList.erase(at);
}

void PaintBullet::OrbitShieldHit(engine::Ref<engine::Transform> shield) {
  if (!active) return;
  engine::Vec2 normal;
  if (const engine::Transform* s = shield.Get()) {
    // The normal points from the shield to the bullet. A bullet 3 right of and 4 above the shield
    // has length 5 and normal (0.6, 0.8), which counts as slanted, so the burst keeps its flight
    // rotation. Centres that nearly coincide are not divided by their length.
    const engine::Vec2 away = engine::Vec2(Transform().Position()) - engine::Vec2(s->Position());
    const float length = away.Magnitude();
    if (length > 0.00001f) normal = away * (1.0f / length);
  }
  Burst(normal, true);
}

void PaintBullet::Burst(engine::Vec2 normal, bool rotate) {
  // Cleared before the routine starts, so a second contact or trigger in the same step cannot
  // start another burst or a second recycle.
  active = false;
  StartRoutine(BurstRoutine(normal, rotate));
}

engine::Routine PaintBullet::BurstRoutine(engine::Vec2 normal, bool rotate) {
  engine::Transform& t = Transform();
  // Drops the flight stretch: both axes return to the plain scale, so the impact is not drawn
  // squashed.
  t.SetLocalScale(engine::Vec3(scale, scale, t.LocalScale().z));
  if (engine::Body2D* b = body.Get()) {
    // A kinematic body with no velocity stays where it hit; gravity and forces no longer move it.
    b->SetType(engine::BodyType2D::Kinematic);
    b->SetVelocity(engine::Vec2());
    b->SetAngularVelocity(0.0f);
  }
  if (engine::SpriteDraw* s = sprite.Get()) s->SetEnabled(false);
  if (engine::ParticleEmitter* impact = impactParticle.Get()) impact->Play();
  if (engine::ParticleEmitter* trail = trailParticle.Get()) trail->Stop();
  if (engine::SceneObject* splat = splatEffect.Get()) splat->SetActive(true);
  ProjectileShape::ApplyImpactRotation(t, normal, rotate);
  PlaySplat();
  Paint();
  co_await engine::NextFrame{};
  // The collider outlives the hit by one frame. Callbacks that arrive in that time do nothing
  // here, as active is already false.
  if (engine::Shape2D* c = col.Get()) c->SetEnabled(false);
  // Only the sprite is hidden by now; recycling sooner would cut off the impact particles and the
  // splat effect.
  co_await engine::WaitSeconds(1.0);
  ObjectPoolExtensions::Recycle(&Object());
}

void PaintBullet::PlaySplat() const {
  // Never the last clip of several; with none there is simply no sound.
  const int count = static_cast<int>(splatClips.size());
  if (count == 0) return;
  // Int leaves out its upper bound, so three clips give index 0 or 1, while a single clip is used
  // without a draw.
  const int index = count > 1 ? engine::Random::Int(0, count - 1) : 0;
  const engine::Ref<engine::SoundClip>& clip = splatClips[static_cast<size_t>(index)];
  engine::SoundSource* prefab = audioSourcePrefab.Get();
  if (!clip || prefab == nullptr) return;
  // The sound plays from its own spawned source rather than from the bullet, which is soon
  // recycled.
  if (engine::SoundSource* source = ObjectPoolExtensions::Spawn(prefab, Transform().Position(), engine::Quat())) {
    source->PlayOnce(clip);
  }
}

void PaintBullet::Paint() {
  // No draw can exceed 100, so the first live sprite is sure to be painted. Integer halving then
  // gives 50, 25, 12, 6, 3, 1 and 0, and at 0 every draw fails, so one burst paints seven entries
  // at most.
  chance = 100;
  painting = true;
  const engine::SpriteDraw* own = sprite.Get();
  const engine::Color paint = own != nullptr ? own->color : engine::Color::White();
  for (const engine::Ref<engine::SpriteDraw>& entry : splatList) {
    if (!painting) break;
    // A splat destroyed while touched has nothing left to paint; it takes no draw.
    engine::SpriteDraw* renderer = entry.Get();
    if (renderer == nullptr) continue;
    // The first failed draw ends the whole pass, so the order of touch matters: no later sprite
    // gets a try.
    if (engine::Random::Int(1, 100) > chance) {
      painting = false;
    } else {
      renderer->color = paint;
      chance /= 2;
    }
  }
}
