/*
 * Each frame turns the object about the vertical axis towards the point under the pointer, then
 * handles firing and pool clean-up. Aiming needs a main camera and firing needs `gun`, while the
 * two keys work without either.
 */
#include "foundation/Turret.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/RawInput.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "foundation/Bullet.h"
#include "foundation/ObjectPoolExtensions.h"

REFLECT_TYPE(Turret, engine::Component) {
  REFLECT_FIELD(bulletPrefab);
  REFLECT_FIELD(gun);
  REFLECT_FIELD(testPrefab);
}

namespace {

constexpr float TurnDegreesPerSecond = 360.0f;

}  // namespace

void Turret::OnFrame() {
  if (engine::Camera* camera = engine::Camera::Main()) {
    // The pointer's ray, from two points on it, met with the horizontal plane through the turret.
    const engine::Vec3 mouse = engine::RawInput::MousePosition();
    const engine::Vec3 nearPoint = camera->ScreenToWorld(engine::Vec3(mouse.x, mouse.y, 1.0f));
    const engine::Vec3 farPoint = camera->ScreenToWorld(engine::Vec3(mouse.x, mouse.y, 2.0f));
    const engine::Vec3 direction = farPoint - nearPoint;
    const engine::Vec3 at = Transform().Position();
    // A ray nearly parallel to the plane would divide by almost zero; the turret then keeps its
    // yaw.
    if (std::fabs(direction.y) > 1e-6f) {
      const float t = (at.y - nearPoint.y) / direction.y;
      // A negative t puts the plane behind the near point. With nearPoint.y 10, direction.y -2 and
      // the turret at height 0, t is 5.
      if (t >= 0.0f) {
        const engine::Vec3 hit = nearPoint + direction * t;
        // With x passed first, yaw 0 faces +z and 90 faces +x; the factor turns radians into
        // degrees.
        const float wantYaw = std::atan2(hit.x - at.x, hit.z - at.z) * 57.29578f;
        const float yaw = Transform().Euler().y;
        const float delta = engine::Math::DeltaAngle(yaw, wantYaw);
        const float step = TurnDegreesPerSecond * engine::Time::Delta();
        // Limits the turn without overshooting: a 0.02 s frame allows 7.2 degrees, so a delta of
        // -30 turns by -7.2 and one of 5 by 5.
        const float turn = std::fabs(delta) <= step ? delta : (delta > 0.0f ? step : -step);
        Transform().SetRotation(engine::Quat::Euler(0.0f, yaw + turn, 0.0f));
      }
    }
  }
  engine::Transform* muzzle = gun.Get();
  if (muzzle != nullptr && engine::RawInput::MouseButtonDown(0)) {
    if (Bullet* prefab = bulletPrefab.Get()) ObjectPoolExtensions::Spawn(prefab, muzzle->Position(), muzzle->Rotation());
  }
  if (muzzle != nullptr && engine::RawInput::MouseButtonDown(1)) {
    ObjectPoolExtensions::Spawn(testPrefab.Get(), muzzle->Position(), muzzle->Rotation());
  }
  if (engine::RawInput::Pressed(engine::Key::Space)) ObjectPoolExtensions::DestroyPooled(bulletPrefab.Get());
  if (engine::RawInput::Pressed(engine::Key::Z)) ObjectPoolExtensions::DestroyAll(bulletPrefab.Get());
}
