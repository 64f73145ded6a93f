#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class HeroController;

// Keeps the hero from colliding with this prop: its collider ignores every collider on the
// hero's own object once the hero stands in the room, and any pair a player body touches.
class IgnoreHeroCollision : public engine::Component {
 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnContactBegin(const engine::Contact2D& collision) override;

 private:
  void HeroInPosition();
  void IgnoreHero(HeroController& hero);

  engine::Ref<HeroController> subscribedHero_;
  engine::Event<bool>::Token heroToken_ = 0;
};
