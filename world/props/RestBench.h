#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HeroController;

// Tells the hero while it stands near the bench.
class RestBench : public engine::Component {
 public:
  engine::Ref<HeroController> heroCtrl;

 protected:
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

 private:
  void SetNear(const engine::Shape2D& other, bool isNear);
};
