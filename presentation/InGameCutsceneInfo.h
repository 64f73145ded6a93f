#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

// Marks an in-game cutscene scene: while one exists the scene counts as non-gameplay, and the
// camera hub puts the camera at its position.
class InGameCutsceneInfo : public engine::Component {
 public:
  engine::Vec2 cameraPosition{};

  static bool IsInCutscene() { return static_cast<bool>(instance_); }
  // (0, 0) without a marker.
  static engine::Vec2 CameraPosition();

  void OnCreate() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<InGameCutsceneInfo> instance_;
};
