#include "combat/LineOfSightDetector.h"

#include "combat/AlertRange.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "hero/HeroController.h"

REFLECT_TYPE(LineOfSightDetector, engine::Component) {
  REFLECT_FIELD(alertRanges);
  REFLECT_FIELD_NOSAVE(canSeeHero);
  REFLECT_READONLY_PROPERTY(CanSeeHero, CanSeeHero);
}

void LineOfSightDetector::OnFrame() {
  bool inRange = false;
  for (const engine::Ref<AlertRange>& range : alertRanges) {
    if (range.IsAlive() && range->isHeroInRange) {
      inRange = true;
      break;
    }
  }
  // Silent: a room without a hero asks every frame.
  HeroController* hero = HeroController::SilentInstance();
  if ((!alertRanges.empty() && !inRange) || hero == nullptr) {
    canSeeHero = false;
    return;
  }
  const engine::Vec2 from(Transform().Position());
  const engine::Vec2 to(hero->Transform().Position());
  const engine::Vec2 delta(to.x - from.x, to.y - from.y);
  const float distance = delta.Magnitude();
  // A hero standing on the detector: nothing lies between them, and a ray of length 0 is
  // never cast.
  if (distance <= 0.00001f) {
    canSeeHero = true;
    return;
  }
  const engine::Vec2 direction(delta.x / distance, delta.y / distance);
  canSeeHero = !engine::Physics2D::Raycast(from, direction, distance, TerrainMask);
}
