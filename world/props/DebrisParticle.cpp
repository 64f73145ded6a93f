/*
 * Each enable gives the chip a fresh sprite, depth, size and colour, and the first frame after it
 * adds a spin based on the chip's speed.
 */
#include "world/props/DebrisParticle.h"

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/sprites/ToolkitSprite.h"

REFLECT_TYPE(DebrisParticle, engine::Component) {
  REFLECT_FIELD(body);
  REFLECT_FIELD(sprite);
  REFLECT_FIELD(randomSpriteIds);
  REFLECT_FIELD(startZ);
  REFLECT_FIELD(scaleMin);
  REFLECT_FIELD(scaleMax);
  REFLECT_FIELD(blackChance);
  REFLECT_FIELD_NOSAVE(didSpin);
}

namespace {

constexpr float DepthSpread = 0.009f;
// The depth step of a darkened chip, so dark and light chips never tie in sprite order.
constexpr float DarkDepthShift = 0.05f;

}  // namespace

void DebrisParticle::OnCreate() {
  if (!body) body = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
  if (!sprite) sprite = engine::Ref<engine::ToolkitSprite>(Object().Get<engine::ToolkitSprite>());
}

void DebrisParticle::OnEnable() {
  engine::ToolkitSprite* look = sprite.Get();
  if (!randomSpriteIds.empty() && look != nullptr) {
    // The upper bound is exclusive: three ids give picks 0 to 2, so the index stays in range.
    const int pick = engine::Random::Int(0, static_cast<int>(randomSpriteIds.size()));
    look->SetSprite(randomSpriteIds[static_cast<std::size_t>(pick)]);
  }
  engine::Vec3 position = Transform().Position();
  position.z = startZ + engine::Random::Float(0.0f, DepthSpread);
  const float size = engine::Random::Float(scaleMin, scaleMax);
  const engine::Vec3 scale = Transform().LocalScale();
  Transform().SetLocalScale(engine::Vec3(size, size, scale.z));
  if (engine::Random::Float(0.0f, 1.0f) < blackChance) {
    if (look != nullptr) look->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    // The shift exceeds the 0.009 spread: with startZ 0, light chips lie at 0 to 0.009 and dark
    // ones at -0.05 to -0.041.
    position.z -= DarkDepthShift;
  } else if (look != nullptr) {
    // Restores a chip that was darkened on an earlier enable.
    look->SetColor(engine::Color::White());
  }
  Transform().SetPosition(position);
  didSpin = false;
}

void DebrisParticle::OnFrame() {
  if (didSpin) return;
  // Torque opposes the sign of x velocity, so a chip moving right at 3 gets -3 and rolls
  // clockwise. Waiting for the first frame lets a velocity set after the enable count.
  if (engine::Body2D* rb = body.Get()) rb->AddTorque(-rb->Velocity().x, engine::ForceMode2D::Force);
  didSpin = true;
}
