#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class GameCameras;
class HeroController;
class SceneColorManager;

// Imposes its own grading as the room's set A while enabled, and puts back what was there when
// disabled; overrides stacked this way restore in reverse order.
class GradeOverride : public engine::Component {
 public:
  float saturation = 1.0f;
  engine::Curve redChannel = engine::Curve::Linear();
  engine::Curve greenChannel = engine::Curve::Linear();
  engine::Curve blueChannel = engine::Curve::Linear();
  float ambientIntensity = 1.0f;
  engine::Color ambientColor = engine::Color::White();
  engine::Color heroLightColor = engine::Color::White();

  float o_saturation = 1.0f;
  engine::Curve o_redChannel;
  engine::Curve o_greenChannel;
  engine::Curve o_blueChannel;
  float o_ambientIntensity = 1.0f;
  engine::Color o_ambientColor = engine::Color::White();
  engine::Color o_heroLightColor = engine::Color::White();

  engine::Ref<GameCameras> gc;
  engine::Ref<HeroController> hero;
  engine::Ref<SceneColorManager> scm;

  void Activate();
  void Deactivate();

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StopWaitingForHero();

  // Set A was saved by Activate and not yet put back.
  bool activated_ = false;
  engine::Ref<HeroController> waitedHero_;
  engine::Event<bool>::Token inPositionToken_ = 0;
};
