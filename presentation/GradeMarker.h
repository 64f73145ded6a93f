#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

class GameCameras;
class GameManager;
class HeroController;
class SceneColorManager;

// A point with its own grading: it writes the grading manager's set B and sets the blend from
// the hero's distance, full inside the inner radius and none beyond the cutoff radius.
class GradeMarker : public engine::Component {
 public:
  bool enableGrade = true;
  bool activating = false;
  bool deactivating = false;
  float maxIntensityRadius = 0.0f;
  float cutoffRadius = 0.0f;
  float saturation = 1.0f;
  engine::Curve redChannel = engine::Curve::Linear();
  engine::Curve greenChannel = engine::Curve::Linear();
  engine::Curve blueChannel = engine::Curve::Linear();
  float ambientIntensity = 1.0f;
  engine::Color ambientColor = engine::Color::White();
  engine::Color heroLightColor = engine::Color::White();
  engine::Ref<GameManager> gm;
  engine::Ref<GameCameras> gc;
  engine::Ref<HeroController> hero;
  engine::Ref<SceneColorManager> scm;
  // The distance test runs on frames divisible by this (1 or more).
  int updateEvery = 2;
  engine::Vec2 heading;
  float sqrNear = 0.0f;
  float sqrFar = 0.0f;
  float sqrEffectRange = 0.0f;
  float t = 0.0f;
  float u = 0.0f;
  float origMaxIntensityRadius = 0.0f;
  float origCutoffRadius = 0.0f;
  float startMaxIntensityRadius = 0.0f;
  float startCutoffRadius = 0.0f;
  float finalMaxIntensityRadius = 0.0f;
  float finalCutoffRadius = 0.0f;
  float shrunkPercentage = 30.0f;
  float easeDuration = 1.5f;
  // Past easeDuration, so no ease runs until one is started.
  float easeTimer = 2.0f;

  // Within this of u the marker keeps steering (with Factor 0 past the cutoff radius).
  static constexpr float ActiveBand = 1.1f;

  void Activate();
  void Deactivate();
  void ActivateGradual();
  void DeactivateGradual();
  void SetStartSizeForTrigger();
  void OnUnloadingLevel();

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  // False, changing nothing, while there is no hero.
  bool DistanceTest();
  void StopListeningToUnload();

  engine::Ref<GameManager> unloadSource_;
  engine::Event<>::Token unloadToken_ = 0;
};
