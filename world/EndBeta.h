#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;

// The beta-ending trigger: the hero entering it uses it up until the hero's return re-arms it.
class EndBeta : public engine::Component {
 public:
  engine::Ref<GameManager> gm;
  bool isActive = false;

  void Reactivate() { isActive = true; }

 protected:
  void OnCreate() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
};
