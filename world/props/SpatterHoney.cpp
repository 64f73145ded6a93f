/*
 * Turns and stretches the droplet along its velocity each frame until Impact hands it back to the
 * pool. Both a contact and the frame timer lead to Impact. idleTimer serves as lifetime and as
 * grace period, so OnEnable has to restart it for each reuse.
 */
#include "world/props/SpatterHoney.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleShape.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/ObjectPool.h"

REFLECT_TYPE(SpatterHoney, engine::Component) {
  REFLECT_FIELD(rb2d);
  REFLECT_FIELD(circleCollider);
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD(stretchFactor);
  REFLECT_FIELD(stretchMinX);
  REFLECT_FIELD(stretchMaxY);
  REFLECT_FIELD(scaleModifierMin);
  REFLECT_FIELD(scaleModifierMax);
  REFLECT_FIELD_NOSAVE(scaleModifier);
  REFLECT_FIELD_NOSAVE(idleTimer);
}

void SpatterHoney::OnStart() { scaleModifier = engine::Random::Float(scaleModifierMin, scaleModifierMax); }

void SpatterHoney::OnEnable() {
  if (engine::Body2D* body = rb2d.Get()) body->SetType(engine::BodyType2D::Dynamic);
  if (engine::CircleShape* collider = circleCollider.Get()) collider->SetEnabled(true);
  idleTimer = 0.0f;
}

void SpatterHoney::OnFrame() {
  if (const engine::Body2D* body = rb2d.Get()) {
    const engine::Vec2 v = body->Velocity();
    Transform().SetLocalEuler({0.0f, 0.0f, std::atan2(v.y, v.x) * (180.0f / 3.14159265f)});
    // At speed 20 and factor 1.4, s is 0.28: the droplet is 1.28 long and 0.72 thick before
    // scaleModifier.
    const float s = std::sqrt(v.x * v.x + v.y * v.y) * stretchFactor * 0.01f;
    const float z = Transform().LocalScale().z;
    Transform().SetLocalScale(
        {std::max(1.0f + s, stretchMinX) * scaleModifier, std::min(1.0f - s, stretchMaxY) * scaleModifier, z});
  }
  idleTimer += engine::Time::Delta();
  // A droplet that hits nothing goes after 3 seconds, well past the grace check in Impact.
  if (idleTimer > 3.0f) Impact();
}

// A contact that begins within the grace time is dropped, not postponed; the droplet then waits
// for another contact or the timer.
void SpatterHoney::OnContactBegin(const engine::Contact2D&) { Impact(); }

void SpatterHoney::Impact() {
  // Contacts in the first moments after launch are the spawn point's own surroundings.
  if (idleTimer > 0.1f) ObjectPool::Recycle(&Object());
}
