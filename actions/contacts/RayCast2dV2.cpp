/*
 * Casts a ray on entry and repeats it on a frame countdown. OnEnter looks up the origin object
 * once, but DoRaycast reads its position and the parameters afresh at each cast. DoRaycast also
 * reloads repeat_, which OnFrame counts down. Results are stored before hitEvent is sent, so its
 * receivers can read them.
 */
#include "actions/contacts/RayCast2dV2.h"

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/fsm/LayerMask.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(RayCast2dV2, engine::Action) {
  REFLECT_FIELD(fromGameObject);
  REFLECT_FIELD(fromPosition);
  REFLECT_FIELD(direction);
  REFLECT_FIELD(space);
  REFLECT_FIELD(distance);
  REFLECT_FIELD(minDepth);
  REFLECT_FIELD(maxDepth);
  REFLECT_FIELD(hitEvent);
  REFLECT_FIELD(storeDidHit);
  REFLECT_FIELD(storeHitObject);
  REFLECT_FIELD(storeHitPoint);
  REFLECT_FIELD(storeHitNormal);
  REFLECT_FIELD(storeHitDistance);
  REFLECT_FIELD(storeDistance);
  REFLECT_FIELD(repeatInterval);
  REFLECT_FIELD(layerMask);
  REFLECT_FIELD(invertMask);
  REFLECT_FIELD(debugColor);
  REFLECT_FIELD(debug);
}

void RayCast2dV2::Reset() {
  fromGameObject = engine::OwnerObject::Given(nullptr);
  fromPosition = engine::Vec2Param::None();
  direction = engine::Vec2Param::None();
  space = engine::Space::Self;
  distance = engine::FloatParam(100.0f);
  minDepth = engine::IntParam::None();
  maxDepth = engine::IntParam::None();
  hitEvent = engine::EventRef();
  storeDidHit = engine::BoolParam();
  storeHitObject = engine::ObjectParam();
  storeHitPoint = engine::Vec2Param();
  storeHitNormal = engine::Vec2Param();
  storeHitDistance = engine::FloatParam();
  storeDistance = engine::FloatParam();
  repeatInterval = engine::IntParam(1);
  layerMask = engine::ArrayParam<engine::IntParam>(std::vector<engine::IntParam>());
  invertMask = engine::BoolParam(false);
  debugColor = engine::ColorParam(engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
  debug = engine::BoolParam(false);
}

void RayCast2dV2::OnEnter() {
  if (engine::SceneObject* from = fromGameObject.Resolve(*this)) cachedTransform_ = engine::Ref<engine::SceneObject>(from);
  DoRaycast();
  if (repeatInterval.Value() == 0) Finish();
}

void RayCast2dV2::OnFrame() {
  // With an interval of 3 the counter goes from 3 to 2, 1 and 0, so the next cast comes on the
  // third call.
  --repeat_;
  if (repeat_ == 0) DoRaycast();
}

void RayCast2dV2::DoRaycast() {
  // Reloaded before the zero-distance return, so a skipped cast does not stop the countdown and a
  // later nonzero distance is picked up.
  repeat_ = repeatInterval.Value();
  const float length = distance.Value();
  if (length == 0.0f) return;
  const engine::SceneObject* from = cachedTransform_.Get();
  engine::Vec2 origin = fromPosition.Value();
  engine::Vec2 rayDirection = direction.Value();
  // A direction no longer than 0.00001 becomes zero instead of being scaled up from an almost
  // meaningless heading.
  rayDirection = rayDirection.Magnitude() > 0.00001f ? rayDirection.Normalized() : engine::Vec2();
  if (from != nullptr) {
    const engine::Vec3 position = from->Transform().Position();
    origin += engine::Vec2(position.x, position.y);
    // Self space starts again from the raw direction, replacing the normalised one. Without an
    // origin object this is skipped and the direction is used as a world direction, even when
    // space is Self.
    if (space == engine::Space::Self) {
      const engine::Vec2 local = direction.Value();
      const engine::Vec3 world = from->Transform().DirectionToWorld(engine::Vec3(local.x, local.y, 0.0f));
      rayDirection = engine::Vec2(world.x, world.y);
    }
  }
  const float reach = length > 0.0f ? length : engine::Physics2D::Infinity;
  float lowest = -std::numeric_limits<float>::infinity();
  float highest = std::numeric_limits<float>::infinity();
  // A limit that is none leaves its end open: minDepth 2 with no maxDepth gives the range from 2
  // to infinity.
  if (!minDepth.IsNone()) lowest = float(minDepth.Value());
  if (!maxDepth.IsNone()) highest = float(maxDepth.Value());
  const engine::RayHit2D hit = engine::Physics2D::Raycast(
      origin, rayDirection, reach, engine::LayerMaskFrom(layerMask, invertMask.Value()), lowest, highest);
  // Written on a miss too, so the machine does not keep an older hit.
  Machine().LastRayHit2D() = hit;
  const bool didHit = bool(hit);
  storeDidHit.SetValue(didHit);
  // After a miss the remaining stores keep the values of the last hit; storeDidHit tells whether
  // they are current.
  if (!didHit) return;
  storeHitObject.SetValue(engine::Ref<engine::SceneObject>(&hit.collider.Get()->Object()));
  storeHitPoint.SetValue(hit.point);
  storeHitNormal.SetValue(hit.normal);
  storeHitDistance.SetValue(hit.fraction);
  storeDistance.SetValue(hit.distance);
  SendEvent(hitEvent);
}
