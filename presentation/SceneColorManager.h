#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"

// Blends a room's two colour-grade sets, A and B, by Factor and pushes the result to the main
// camera's colour grading and the ambient light. A room's settings write set A.
class SceneColorManager : public engine::Component {
 public:
  // 0 is set A, 1 set B.
  float Factor = 0.0f;
  float SaturationA = 1.0f;
  float SaturationB = 1.0f;
  engine::Curve RedA = engine::Curve::Linear();
  engine::Curve GreenA = engine::Curve::Linear();
  engine::Curve BlueA = engine::Curve::Linear();
  engine::Curve RedB = engine::Curve::Linear();
  engine::Curve GreenB = engine::Curve::Linear();
  engine::Curve BlueB = engine::Curve::Linear();
  engine::Color AmbientColorA = engine::Color::White();
  engine::Color AmbientColorB = engine::Color::White();
  float AmbientIntensityA = 1.0f;
  float AmbientIntensityB = 1.0f;
  engine::Color HeroLightColorA = engine::Color::White();
  engine::Color HeroLightColorB = engine::Color::White();

  // With `forceUpdate` the blend is rebuilt and pushed whatever changed; otherwise only when the
  // factor, a saturation or an ambient intensity moved by more than the float epsilon.
  void UpdateScript(bool forceUpdate);

  // The blended values last pushed.
  float BlendedSaturation() const { return saturation_; }
  const engine::Curve& BlendedRed() const { return red_; }
  const engine::Curve& BlendedGreen() const { return green_; }
  const engine::Curve& BlendedBlue() const { return blue_; }
  engine::Color BlendedHeroLightColor() const { return heroLight_; }

 private:
  void Push();

  float lastFactor_ = -1.0f;
  float lastSaturationA_ = -1.0f, lastSaturationB_ = -1.0f;
  float lastIntensityA_ = -1.0f, lastIntensityB_ = -1.0f;
  float saturation_ = 1.0f;
  engine::Curve red_ = engine::Curve::Linear();
  engine::Curve green_ = engine::Curve::Linear();
  engine::Curve blue_ = engine::Curve::Linear();
  engine::Color heroLight_ = engine::Color::White();
};
