/*
 * Declares the walk area's settings and state. The public fields hold references and flags, while
 * the private part pairs the unload subscription with the helpers that switch walking on and off.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class GameManager;
class HeroController;

// Makes the hero walk instead of run while it is inside. Leaving the room counts as leaving.
class WalkArea : public engine::Component {
 public:
  engine::Ref<engine::Shape2D> myCollider;
  engine::Ref<GameManager> gm;
  engine::Ref<HeroController> heroCtrl;
  // Last state set by Activate or Deactivate.
  bool activated = false;
  bool verboseMode = false;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerStay(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

 private:
  void Subscribe();
  void Unsubscribe();
  void Activate(const char* line);
  void Deactivate(const char* line);
  HeroController* Hero();

  // Set only while a subscription is held, so it doubles as the subscribed flag; `unloadToken_`
  // has meaning only during that time.
  engine::Ref<GameManager> subscribedTo_;
  engine::Event<>::Token unloadToken_ = 0;
};
