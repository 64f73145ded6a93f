/*
 * Steps an object by an offset until a ray finds terrain ahead. Entry caches the object and its
 * box, works out one probe direction, a length and three ray origins, and takes the first step at
 * once; each physics step then casts the rays again from the object's new position and moves only
 * when none of them hits. The probes keep the values from entry, while the translation reads x and
 * y afresh.
 */
#include "actions/movement/TranslateContinuous.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(TranslateContinuous, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
  REFLECT_FIELD(layerMask);
}

namespace {
constexpr uint32_t TerrainMask = 1u << 8;
}

void TranslateContinuous::Reset() {
  gameObject = engine::OwnerObject();
  x = engine::FloatParam::None();
  y = engine::FloatParam::None();
  layerMask = engine::ArrayParam<engine::IntParam>();
}

void TranslateContinuous::OnPreprocess() { SetPhysicsStepFlag(); }
void TranslateContinuous::OnWake() { SetPhysicsStepFlag(); }

void TranslateContinuous::OnEnter() {
  engine::SceneObject* object = gameObject.Resolve(*this);
  target = engine::ObjectParam(engine::Ref<engine::SceneObject>(object));
  if (object == nullptr) {
    Log(engine::LogLevel::Info, "Tried to translate, but GameObject is null???? Wow.");
    Finish();
    return;
  }
  engine::BoxShape* shape = object->Get<engine::BoxShape>();
  box = engine::Ref<engine::BoxShape>(shape);
  if (shape == nullptr) {
    Finish();  // nothing to probe with: stay put, as for a missing object
    return;
  }
  const engine::Vec2 o = shape->Offset();
  const engine::Vec2 size = shape->Size();
  const engine::Vec2 h = size * 0.5f;
  const float dx = x.Value();
  const float dy = y.Value();
  // Cleared on every entry so that a zero offset does not inherit the probe of an earlier stay.
  // Step skips the rays when the direction is zero.
  direction = engine::Vec2();
  probeLength = 0.0f;
  if (dx < 0.0f) {
    direction = engine::Vec2(-1, 0);
    // The rays start at the two corners and the middle of the trailing edge, so they have to cross
    // the box before looking ahead. A box 2 wide moving by -0.5 gets |-0.5 - 2| = 2.5, which ends
    // 0.5 past its leading edge.
    probeLength = std::fabs(dx - size.x);
    origins[0] = engine::Vec2(o.x + h.x, o.y - h.y);
    origins[1] = engine::Vec2(o.x + h.x, o.y + h.y);
    origins[2] = engine::Vec2(o.x + h.x, o.y);
  } else if (dx > 0.0f) {
    direction = engine::Vec2(1, 0);
    probeLength = std::fabs(dx + size.x);
    origins[0] = engine::Vec2(o.x - h.x, o.y + h.y);
    origins[1] = engine::Vec2(o.x - h.x, o.y - h.y);
    origins[2] = engine::Vec2(o.x - h.x, o.y);
  } else if (dy < 0.0f) {
    direction = engine::Vec2(0, -1);
    probeLength = std::fabs(dy - size.y);
    origins[0] = engine::Vec2(o.x - h.x, o.y + h.y);
    origins[1] = engine::Vec2(o.x + h.x, o.y + h.y);
    origins[2] = engine::Vec2(o.x, o.y + h.y);
  } else if (dy > 0.0f) {
    direction = engine::Vec2(0, 1);
    probeLength = std::fabs(dy + size.y);
    origins[0] = engine::Vec2(o.x + h.x, o.y - h.y);
    origins[1] = engine::Vec2(o.x - h.x, o.y - h.y);
    origins[2] = engine::Vec2(o.x, o.y - h.y);
  }
  Step();
}

void TranslateContinuous::OnPhysicsStep() { Step(); }

void TranslateContinuous::Step() {
  engine::SceneObject* object = target.Get();
  // An object or box lost after entry leaves the action running without moving anything.
  if (object == nullptr || !box) return;
  const engine::Vec3 p = object->Transform().Position();
  if (direction != engine::Vec2()) {
    for (const engine::Vec2& origin : origins) {
      const engine::Vec2 from(p.x + origin.x, p.y + origin.y);
      // One hit is enough, and it ends the action before the translation, so the object can stop
      // with a gap of up to one step rather than touching the terrain.
      if (engine::Physics2D::Raycast(from, direction, probeLength, TerrainMask)) {
        Finish();
        return;
      }
    }
  }
  // World space matches the probes, which also run along world axes whatever the object's
  // rotation.
  object->Transform().Translate(engine::Vec3(x.Value(), y.Value(), 0.0f), engine::Space::World);
}
