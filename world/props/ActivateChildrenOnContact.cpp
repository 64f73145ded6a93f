/*
 * Switches on the object's direct children once, on a trigger contact or when the viewport is wide
 * enough. Both paths meet in Activate, where the activated flag turns later calls into nothing.
 * The aspect subscription exists only with skipInUltrawide set; it ends with the first wide enough
 * aspect or on destroy.
 */
#include "world/props/ActivateChildrenOnContact.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/reflect/Reflect.h"
#include "presentation/ForceCameraAspect.h"

REFLECT_TYPE(ActivateChildrenOnContact, engine::Component) {
  REFLECT_FIELD(circleCollider);
  REFLECT_FIELD(boxCollider);
  REFLECT_FIELD(skipInUltrawide);
  REFLECT_FIELD(ultrawideThreshold);
  REFLECT_FIELD_NOSAVE(subscribedCameraAspect);
  REFLECT_FIELD_NOSAVE(activated);
  REFLECT_METHOD(Activate);
}

void ActivateChildrenOnContact::OnStart() {
  if (!skipInUltrawide) return;
  // Subscribed before the first look, so an activation at once also unsubscribes.
  aspectToken_ =
      ForceCameraAspect::ViewportAspectChanged.Add(*this, [this](float aspect) { OnCameraAspectChanged(aspect); });
  subscribedCameraAspect = true;
  OnCameraAspectChanged(ForceCameraAspect::CurrentViewportAspect);
}

void ActivateChildrenOnContact::OnCameraAspectChanged(float aspect) {
  // Compares the excess over the reference aspect: with a threshold of 0.5, an excess of 0.4 keeps
  // waiting and 0.5 activates.
  if (aspect - ForceCameraAspect::ReferenceAspect < ultrawideThreshold) return;
  Activate();
  Unsubscribe();
}

void ActivateChildrenOnContact::Unsubscribe() {
  // Reached from both the aspect handler and OnDestroy, so a second call, or one without any
  // subscription, must do nothing.
  if (!subscribedCameraAspect) return;
  ForceCameraAspect::ViewportAspectChanged.Remove(aspectToken_);
  subscribedCameraAspect = false;
  aspectToken_ = 0;
}

void ActivateChildrenOnContact::OnTriggerBegin(engine::Shape2D&) { Activate(); }

void ActivateChildrenOnContact::Activate() {
  if (activated) return;
  engine::Transform& self = Transform();
  for (int i = 0; i < self.ChildCount(); ++i) {
    if (engine::Transform* child = self.Child(i)) child->Object().SetActive(true);
  }
  // The contact shapes are no longer needed once the children are on; either may be unset.
  if (engine::CircleShape* circle = circleCollider.Get()) circle->SetEnabled(false);
  if (engine::BoxShape* box = boxCollider.Get()) box->SetEnabled(false);
  activated = true;
}

void ActivateChildrenOnContact::OnDestroy() { Unsubscribe(); }
