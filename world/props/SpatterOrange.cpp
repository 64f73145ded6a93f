/*
 * Runs a droplet through two states: 0 in flight, where each frame turns and stretches it, and 1
 * for the splash, where each frame advances the sprites. A contact, a trigger or the flight timer
 * ends the flight through Impact, which freezes the body and shows the first splash sprite. After
 * the last sprite the object goes back to the pool, and OnEnable undoes what Impact changed on the
 * body and collider.
 */
#include "world/props/SpatterOrange.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleShape.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/Collision2DUtils.h"
#include "foundation/ObjectPool.h"

REFLECT_TYPE(SpatterOrange, engine::Component) {
  REFLECT_FIELD(rb2d);
  REFLECT_FIELD(circleCollider);
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD(stretchFactor);
  REFLECT_FIELD(stretchMinX);
  REFLECT_FIELD(stretchMaxY);
  REFLECT_FIELD(scaleModifierMin);
  REFLECT_FIELD(scaleModifierMax);
  REFLECT_FIELD(sprites);
  REFLECT_FIELD(splashScaleMin);
  REFLECT_FIELD(splashScaleMax);
  REFLECT_FIELD(fps);
  REFLECT_FIELD_NOSAVE(scaleModifier);
  REFLECT_FIELD_NOSAVE(idleTimer);
  REFLECT_FIELD_NOSAVE(state);
  REFLECT_FIELD_NOSAVE(animTimer);
  REFLECT_FIELD_NOSAVE(animFrame);
}

void SpatterOrange::OnCreate() {
  // Reported once per template name: a pool makes many copies of one bad template.
  static std::unordered_set<std::string> reported;
  // The size is tested first, so only names of bad templates enter the set; insert reports true
  // just for the first copy.
  if (sprites.size() < SpriteCount && reported.insert(Object().name).second) {
    engine::Log::Error(engine::Format("{0} has {1} splash sprites, needs {2}", Object().name, sprites.size(), SpriteCount),
                       &Object());
  }
}

void SpatterOrange::OnStart() { scaleModifier = engine::Random::Float(scaleModifierMin, scaleModifierMax); }

void SpatterOrange::OnEnable() {
  if (engine::Body2D* body = rb2d.Get()) body->SetType(engine::BodyType2D::Dynamic);
  if (engine::CircleShape* collider = circleCollider.Get()) collider->SetEnabled(true);
  idleTimer = 0.0f;
  animTimer = 0.0f;
  // Impact shows sprite 1 itself, so the first advance in OnFrame must go to 2.
  animFrame = 1;
  state = 0;
  ShowSprite(0);
}

void SpatterOrange::ShowSprite(int index) {
  // A short list leaves the sprite as it is rather than reading past it.
  if (index < 0 || static_cast<size_t>(index) >= sprites.size()) return;
  if (engine::SpriteDraw* draw = spriteRenderer.Get()) draw->sprite = sprites[static_cast<size_t>(index)];
}

void SpatterOrange::OnFrame() {
  if (state == 0) {
    if (const engine::Body2D* body = rb2d.Get()) {
      const engine::Vec2 v = body->Velocity();
      Transform().SetLocalEuler({0.0f, 0.0f, std::atan2(v.y, v.x) * (180.0f / 3.14159265f)});
      // At speed 50 and factor 1.4, s is 0.7: 1.7 long and 0.3 thick before scaleModifier.
      const float s = std::sqrt(v.x * v.x + v.y * v.y) * stretchFactor * 0.01f;
      const float z = Transform().LocalScale().z;
      Transform().SetLocalScale(
          {std::max(1.0f + s, stretchMinX) * scaleModifier, std::min(1.0f - s, stretchMaxY) * scaleModifier, z});
    }
    idleTimer += engine::Time::Delta();
    // A timeout splashes in mid-air and keeps the flight angle, as no surface was hit.
    if (idleTimer > 3.0f) Impact();
    return;
  }
  animTimer += engine::Time::Delta();
  if (animTimer < 1.0f / fps) return;
  // The remainder is discarded, so a slow frame advances one sprite at most.
  animTimer = 0.0f;
  ++animFrame;
  // Six advances lead from 1 to 7, so at 30 fps the splash lasts at least 0.2 seconds.
  if (animFrame >= SpriteCount) {
    ObjectPool::Recycle(&Object());
    return;
  }
  ShowSprite(animFrame);
}

void SpatterOrange::OnContactBegin(const engine::Contact2D& collision) {
  // Keeps a second hit from restarting a splash that is already playing.
  if (state != 0) return;
  const engine::Vec2 normal = Collision2DUtils::GetSafeContact(collision).Normal;
  float angle;
  // These exact matches point the sprite's up axis along the normal: a wall with normal x of 1
  // gives 270 degrees. Slopes fall through to the last case.
  if (normal.y == -1.0f) {
    angle = 180.0f;
  } else if (normal.y == 1.0f) {
    angle = 0.0f;
  } else if (normal.x == 1.0f) {
    angle = 270.0f;
  } else if (normal.x == -1.0f) {
    angle = 90.0f;
  } else {
    // Points the up axis back against the flight: a droplet falling at -90 degrees ends at 0.
    angle = Transform().LocalEuler().z + 90.0f;
  }
  Transform().SetLocalEuler({0.0f, 0.0f, angle});
  Impact();
}

void SpatterOrange::OnTriggerBegin(engine::Shape2D&) {
  if (state != 0) return;
  Transform().SetLocalEuler({0.0f, 0.0f, 0.0f});
  engine::Vec3 position = Transform().Position();
  position.y += 0.65f;
  Transform().SetPosition(position);
  Impact();
}

void SpatterOrange::Impact() {
  const float k = engine::Random::Float(splashScaleMin, splashScaleMax);
  Transform().SetLocalScale({k, k, 0.0f});
  if (engine::CircleShape* collider = circleCollider.Get()) collider->SetEnabled(false);
  if (engine::Body2D* body = rb2d.Get()) {
    body->SetType(engine::BodyType2D::Kinematic);
    // Cleared as well, so no flight speed carries the splash away from its spot.
    body->SetVelocity({0.0f, 0.0f});
  }
  ShowSprite(1);
  state = 1;
}
