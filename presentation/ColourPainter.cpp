/*
 * Collects tagged sprites that enter the trigger box and tints them together once a delay has
 * passed. DoPaint opens a round by emptying the list and enabling the box, the trigger callback
 * fills the list, and OnFrame runs the clock, paints and closes the box.
 */
#include "presentation/ColourPainter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxShape.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"

void ColourPainter::OnCreate() { boxCollider = engine::Ref<engine::BoxShape>(Object().Get<engine::BoxShape>()); }

void ColourPainter::DoPaint() {
  splatList.clear();
  timer = 0.0f;
  active = true;
  if (engine::BoxShape* box = boxCollider.Get()) box->SetEnabled(true);
}

void ColourPainter::OnTriggerBegin(engine::Shape2D& other) {
  if (other.Object().tag != "Extra Tag") return;
  // The sprite is not checked here; OnFrame skips entries that hold none by then.
  splatList.emplace_back(other.Object().Get<engine::SpriteDraw>());
}

void ColourPainter::OnFrame() {
  if (!active) return;
  // The frame that reaches the delay only adds its time and painting follows on the next one; with
  // a delay of 0 the first frame paints.
  if (timer < delay) {
    timer += engine::Time::Delta();
    return;
  }
  for (engine::Ref<engine::SpriteDraw>& splat : splatList) {
    if (engine::SpriteDraw* sprite = splat.Get()) sprite->color = colour;
  }
  if (engine::BoxShape* box = boxCollider.Get()) box->SetEnabled(false);
  active = false;
}

REFLECT_TYPE(ColourPainter, engine::Component) {
  REFLECT_FIELD(colour);
  REFLECT_FIELD(delay);
  REFLECT_FIELD(splatList);
  REFLECT_FIELD(boxCollider);
  REFLECT_FIELD(timer);
  REFLECT_FIELD(active);
  REFLECT_METHOD(DoPaint);
}
