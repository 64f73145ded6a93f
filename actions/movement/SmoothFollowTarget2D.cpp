/*
 * Moves the owner's camera toward the spot from which the followed object would be centred. Entry
 * picks the camera and target once, so a later change to the parameter waits for the next entry;
 * each frame does nothing while either is gone.
 */
#include "actions/movement/SmoothFollowTarget2D.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"

REFLECT_ACTION(SmoothFollowTarget2D, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(targetObject);
  REFLECT_FIELD(dampTime);
}

void SmoothFollowTarget2D::Reset() {
  gameObject = engine::OwnerObject();
  targetObject = engine::ObjectParam();
  dampTime = 0.1f;
}

void SmoothFollowTarget2D::OnEnter() {
  engine::Camera* own = Owner().Get<engine::Camera>();
  camera = engine::Ref<engine::Camera>(own);
  target = engine::Ref<engine::SceneObject>();
  if (own != nullptr && targetObject.Get() != nullptr) target = engine::Ref<engine::SceneObject>(targetObject.Get());
}

void SmoothFollowTarget2D::OnFrame() {
  engine::Camera* cam = camera.Get();
  engine::SceneObject* followed = target.Get();
  if (cam == nullptr || followed == nullptr) return;
  engine::Transform& t = cam->Object().Transform();
  const engine::Vec3 aim = followed->Transform().Position();
  const engine::Vec3 viewport = cam->WorldToViewport(aim);
  const engine::Vec3 position = t.Position();
  // The view's centre is taken at the target's own depth, so the gap between the two is a sideways
  // shift only. With that centre at x 3 and the target at x 5, the camera's goal lies 2 to its
  // right.
  const engine::Vec3 destination = position + (aim - cam->ViewportToWorld(0.5f, 0.5f, viewport.z));
  engine::Vec3 velocity;
  t.SetPosition(engine::Math::DampTowards(position, destination, velocity, dampTime, engine::Time::Delta()));
}
