/*
 * Counts a timer down each frame, then settles the piece once and latches that in a flag.
 */
#include "combat/CorpseBitEnd.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/PolygonShape.h"
#include "engine/reflect/Reflect.h"

#include "world/props/ObjectBounce.h"

REFLECT_TYPE(CorpseBitEnd, engine::Component) {
  REFLECT_FIELD(timer);
  REFLECT_FIELD(stopped);
}

void CorpseBitEnd::OnFrame() {
  // The test precedes the countdown: 0.02 seconds at 0.016 a frame goes to 0.004, then -0.012, and
  // settles on the third frame. A timer of 0 settles on the first.
  if (timer <= 0.0f && !stopped) {
    if (engine::Body2D* body = Object().Get<engine::Body2D>()) {
      body->SetType(engine::BodyType2D::Kinematic);
      body->SetVelocity(engine::Vec2(0.0f, 0.0f));
      body->SetAngularVelocity(0.0f);
    }
    if (ObjectBounce* bounce = Object().Get<ObjectBounce>()) bounce->StopBounce();
    if (engine::PolygonShape* outline = Object().Get<engine::PolygonShape>()) outline->SetEnabled(false);
    stopped = true;
    return;
  }
  timer -= engine::Time::Delta();
}
