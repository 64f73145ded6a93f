#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;
class HeroController;
class PlayerData;

// Switches the footstep environment while something is inside; leaving restores the default.
class EnviroRegion : public engine::Component {
 public:
  int environmentType = 0;
  engine::Ref<GameManager> gm;
  std::shared_ptr<PlayerData> pd;
  engine::Ref<HeroController> heroCtrl;

 protected:
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

 private:
  void Apply(bool inside);
};
