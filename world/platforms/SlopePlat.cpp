/*
 * Maps the hero's world x to this object's local y on each frame, using the tagged object that
 * OnStart looked up once. While that reference is empty the platform keeps its height.
 */
#include "world/platforms/SlopePlat.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(SlopePlat, engine::Component) {
  REFLECT_FIELD(heroXLeft);
  REFLECT_FIELD(heroXRight);
  REFLECT_FIELD(platYLeft);
  REFLECT_FIELD(platYRight);
}

void SlopePlat::OnStart() { hero = engine::Ref<engine::SceneObject>(engine::World::FindWithTag("Player")); }

void SlopePlat::OnFrame() {
  const engine::SceneObject* player = hero.Get();
  if (player == nullptr) return;
  const float h = player->Transform().Position().x;
  float y = 0.0f;
  if (h <= heroXLeft) {
    y = platYLeft;
  } else if (h >= heroXRight) {
    y = platYRight;
  } else {
    const float span = heroXRight - heroXLeft;
    // With heroXLeft 10, heroXRight 20, platYLeft 2 and platYRight 6, a hero at 15 gives t 0.5 and
    // y 4.
    const float t = span != 0.0f ? std::clamp((h - heroXLeft) / span, 0.0f, 1.0f) : 0.0f;
    y = platYLeft + t * (platYRight - platYLeft);
  }
  engine::Transform& transform = Transform();
  engine::Vec3 local = transform.LocalPosition();
  local.y = y;
  transform.SetLocalPosition(local);
}
