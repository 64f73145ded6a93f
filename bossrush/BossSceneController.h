#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The controller of a boss-rush boss scene. Pickups ask whether one exists, since a fight of
// the boss rush gives no geo.
class BossSceneController : public engine::Component {
 public:
  // The controller of the loaded boss scene, null when there is none.
  static BossSceneController* Instance() { return instance_.Get(); }
  // True while a boss-rush scene controller exists.
  static bool IsBossScene() { return Instance() != nullptr; }

  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend struct BossSceneControllerState;
  static inline engine::Ref<BossSceneController> instance_;
};
