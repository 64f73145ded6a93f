#include "world/triggers/CollisionEnterEvent.h"

#include <array>

#include "actions/contacts/SideProbe.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ENUM(CollisionEnterEvent::Direction, "CollisionEnterEvent.Direction") {
  REFLECT_ENUM_VALUE(Left);
  REFLECT_ENUM_VALUE(Right);
  REFLECT_ENUM_VALUE(Top);
  REFLECT_ENUM_VALUE(Bottom);
}

REFLECT_TYPE(CollisionEnterEvent, engine::Component) {
  REFLECT_FIELD(checkDirection);
  REFLECT_FIELD(ignoreTriggers);
  REFLECT_FIELD(otherLayer);
  REFLECT_FIELD(doCollisionStay);
}

void CollisionEnterEvent::OnCreate() { col2d = engine::Ref<engine::Shape2D>(Object().Get<engine::Shape2D>()); }

void CollisionEnterEvent::OnContactBegin(const engine::Contact2D& collision) { HandleCollision(collision); }

void CollisionEnterEvent::OnContactStay(const engine::Contact2D& collision) {
  if (doCollisionStay) HandleCollision(collision);
}

void CollisionEnterEvent::HandleCollision(const engine::Contact2D& collision) {
  OnCollisionEntered.Raise(collision, Object());
  if (checkDirection) CheckTouching(collision);
}

void CollisionEnterEvent::CheckTouching(const engine::Contact2D& collision) {
  const engine::Shape2D* collider = col2d.Get();
  // Without its own collider there are no sides to probe from.
  if (collider == nullptr) return;
  const std::array<contacts::SideOrigins, 4> origins = contacts::SideRayOrigins(collider->Bounds());
  std::vector<engine::Vec2>* lists[4] = {&topRays, &rightRays, &bottomRays, &leftRays};
  for (size_t i = 0; i < 4; ++i) lists[i]->assign(origins[i].begin(), origins[i].end());

  // The probe's side order is the reporting order; the reported numbers are this component's own.
  constexpr Direction reported[4] = {Direction::Top, Direction::Right, Direction::Bottom, Direction::Left};
  for (size_t i = 0; i < 4; ++i) {
    // Each ray counts only its nearest collider: an ignored trigger there leaves the side to
    // its next ray.
    const contacts::Side side = contacts::Side(int(i));
    if (!contacts::ProbeSide(origins[i], side, otherLayer, ignoreTriggers, contacts::RayHits::Nearest)) continue;
    OnCollisionEnteredDirectional.Raise(reported[i], collision);
  }
}
