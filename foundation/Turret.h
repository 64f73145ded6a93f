#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class Bullet;

// Pool demonstration: turns towards the pointer on the plane through the turret (normal up),
// fires bullets with the first pointer button and `testPrefab` with the second; space destroys
// the bullets' parked instances, Z all of them.
class Turret final : public engine::Component {
 public:
  engine::Ref<Bullet> bulletPrefab;
  engine::Ref<engine::Transform> gun;
  engine::Ref<engine::SceneObject> testPrefab;

 protected:
  void OnFrame() override;
};
