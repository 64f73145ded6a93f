#include "world/props/GrassWind.h"

#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "world/props/GrassBehaviour.h"

REFLECT_TYPE(GrassWind, engine::Component) {}

void GrassWind::OnCreate() { col = engine::Ref<engine::Shape2D>(Object().Get<engine::Shape2D>()); }

void GrassWind::OnTriggerBegin(engine::Shape2D& other) {
  if (other.Object().tag != "Nail Attack") return;
  if (GrassBehaviour* behaviour = Object().GetInParents<GrassBehaviour>()) {
    StartRoutine(DelayReact(engine::Ref<GrassBehaviour>(behaviour), engine::Ref<engine::Shape2D>(&other)));
  }
}

engine::Routine GrassWind::DelayReact(engine::Ref<GrassBehaviour> behaviour, engine::Ref<engine::Shape2D> collider) {
  co_await engine::NextFrame{};
  // The swing may be gone by now; without it there is no side to bend away from.
  if (behaviour && collider) behaviour->WindReact(*collider);
}
