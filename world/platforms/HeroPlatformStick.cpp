/*
 * Parents objects on the hero's layer to the platform while they touch it. The contact handlers
 * keep enteredObjects up to date whether or not isActive is set, and call Attach or Detach only
 * when it is. Activate and Deactivate apply the same two steps to everyone on the list, so the
 * list must hold exactly one entry for each tracked rider.
 */
#include "world/platforms/HeroPlatformStick.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/reflect/Reflect.h"

#include "hero/HeroController.h"

REFLECT_TYPE(HeroPlatformStick, engine::Component) {
  REFLECT_FIELD(isActive);
  REFLECT_METHOD(Activate);
  REFLECT_METHOD(Deactivate);
}

namespace {

constexpr int HeroPlatformStickHeroLayer = 9;
constexpr int InterpolationNone = 0;
constexpr int InterpolationInterpolate = 1;

}  // namespace

HeroPlatformStick::HeroPlatformStick() { enteredObjects.reserve(1); }

void HeroPlatformStick::OnContactBegin(const engine::Contact2D& collision) {
  engine::SceneObject* other = collision.OtherObject();
  if (other == nullptr || other->Layer() != HeroPlatformStickHeroLayer) return;
  // Riders destroyed while touching never sent their end.
  std::erase_if(enteredObjects, [](const engine::Ref<engine::SceneObject>& e) { return !e; });
  const engine::Ref<engine::SceneObject> entry(other);
  // A repeated begin for an object already listed adds no second entry and does not attach it
  // again.
  if (std::find(enteredObjects.begin(), enteredObjects.end(), entry) != enteredObjects.end()) return;
  enteredObjects.push_back(entry);
  if (isActive) Attach(*other);
}

void HeroPlatformStick::OnContactEnd(const engine::Contact2D& collision) {
  engine::SceneObject* other = collision.OtherObject();
  if (other == nullptr || other->Layer() != HeroPlatformStickHeroLayer) return;
  const auto found = std::find(enteredObjects.begin(), enteredObjects.end(), engine::Ref<engine::SceneObject>(other));
  if (found == enteredObjects.end()) return;
  enteredObjects.erase(found);
  // With the sticking off, Deactivate has already detached the rider, so only the entry goes.
  if (isActive) Detach(*other);
}

void HeroPlatformStick::Activate() {
  if (isActive) return;
  isActive = true;
  for (const engine::Ref<engine::SceneObject>& entry : enteredObjects) {
    if (engine::SceneObject* object = entry.Get()) Attach(*object);
  }
}

void HeroPlatformStick::Deactivate() {
  if (!isActive) return;
  // The entries stay on the list, so a later Activate can attach riders that never left the
  // platform.
  isActive = false;
  for (const engine::Ref<engine::SceneObject>& entry : enteredObjects) {
    if (engine::SceneObject* object = entry.Get()) Detach(*object);
  }
}

void HeroPlatformStick::Attach(engine::SceneObject& object) {
  if (HeroController* hero = object.Get<HeroController>()) {
    // The hero's parent is changed through its controller; other objects have their transform
    // parented directly.
    hero->SetHeroParent(&Transform());
  } else {
    object.Transform().SetParent(&Transform());
  }
  // Interpolation is off for as long as the object rides.
  if (engine::Body2D* body = object.Get<engine::Body2D>()) body->SetInterpolation(InterpolationNone);
}

void HeroPlatformStick::Detach(engine::SceneObject& object) {
  if (HeroController* hero = object.Get<HeroController>()) {
    hero->SetHeroParent(nullptr);
  } else {
    object.Transform().SetParent(nullptr);
  }
  // Sets a fixed mode, not the one the body had before Attach, so a body that used another mode
  // does not get it back.
  if (engine::Body2D* body = object.Get<engine::Body2D>()) body->SetInterpolation(InterpolationInterpolate);
}
