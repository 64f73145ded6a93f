#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// The hero's hard landing, shown for the ground of the room; a pooled object that returns
// itself 1.5 s of game time after it is enabled.
class HardLandEffect : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> dustObj, grassObj, boneObj, spaObj, metalObj, wetObj;
  engine::Ref<engine::SceneObject> particleRockPrefab, spatterWhitePrefab;
  float recycleTime = 0.0f;

 protected:
  void OnEnable() override;
  void OnFrame() override;
};
