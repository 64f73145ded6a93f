#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/PropertyBlock.h"

namespace engine {
class Material;
class SceneObject;
class Shape2D;
class SpriteDraw;
class StateAnimator;
}  // namespace engine
class BossStatue;
class TriggerEnterEvent;

// The reveal of a newly unlocked statue not seen yet: its sprites stay dark until the hero
// enters the trigger, then flash into view following the animated template sprite's colour and
// flash amount. Plays at most once per visit.
class BossStatueFlashEffect : public engine::Component {
 public:
  struct FlashCompleteDelegate : engine::Event<> {};

  FlashCompleteDelegate OnFlashBegin;
  // Animated; its colour and "_FlashAmount" drive the statue sprites.
  engine::Ref<engine::SpriteDraw> templateSprite;
  engine::Ref<engine::SceneObject> statueSpritesParent;
  // The statue sprites kept dark at the first frame.
  std::vector<engine::Ref<engine::SpriteDraw>> statueSprites;
  engine::Ref<engine::SceneObject> inspect;
  engine::Ref<TriggerEnterEvent> triggerEvent;
  engine::Ref<BossStatue> parentStatue;
  engine::Ref<engine::StateAnimator> animator;
  // Copied from the template's material; given to the dark sprites.
  std::shared_ptr<engine::Material> mat;
  engine::PropertyBlock propBlock;

  // Called by the flash animation at its brightest.
  void FlashApex();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnTriggerEntered(engine::Shape2D& collider, engine::SceneObject& sender);
  engine::Routine Flash();

  bool subscribed_ = false;
};
