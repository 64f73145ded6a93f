#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

class GameManager;

// Keeps its object inside the room: x in [minX, room width], y in [minY, room height].
class KeepInScene : public engine::Component {
 public:
  engine::Ref<GameManager> gm;
  float minX = 0.0f;
  float maxX = 0.0f;
  float minY = -10.0f;
  float maxY = 0.0f;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  void TakeSceneSize();

  // Kept so the per-frame clamp reads the transform without going through the object.
  engine::Transform* transform_ = nullptr;
};
