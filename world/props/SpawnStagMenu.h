#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Machine;
}
class HeroController;

// Brings up the stag travel menu's machine once the hero stands in the room, and takes it
// down again when the station goes.
class SpawnStagMenu : public engine::Component {
 public:
  engine::Ref<engine::Machine> fsm;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Send();

  engine::Ref<HeroController> subscribedHero_;
  engine::Event<bool>::Token heroToken_ = 0;
};
