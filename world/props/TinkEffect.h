#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxShape;
class Machine;
class SceneObject;
}  // namespace engine
class GameCameras;

// A hard surface that deflects the nail: a spark, a sound, a recoil of the hero away from it
// and, when asked, events to a machine. Swings closer together than `repeatDelay` spark once.
class TinkEffect : public engine::Component {
 public:
  static constexpr float repeatDelay = 0.25f;

  engine::Ref<engine::SceneObject> blockEffect;
  bool useNailPosition = false;
  bool sendFSMEvent = false;
  std::string FSMEvent;
  engine::Ref<engine::Machine> fsm;
  bool sendDirectionalFSMEvents = false;
  engine::Ref<engine::BoxShape> boxCollider;
  engine::Ref<GameCameras> gameCam;
  float nextTinkTime = 0.0f;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
};
