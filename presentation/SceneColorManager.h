#pragma once

#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class ColorCurvesEffect;
}
class GameManager;
class HeroController;

// One key of set A's curve beside the key of set B's curve it blends with.
struct KeyframePair {
  engine::CurveKey A;
  engine::CurveKey B;

  friend bool operator==(const KeyframePair&, const KeyframePair&) = default;
};

// Blends a room's colour grading (set A) with a grade marker's (set B) by Factor and pushes the
// result to the main camera's colour-correction curves, the ambient light and the hero's light.
// A room's settings write set A; grade markers write set B and steer Factor.
class SceneColorManager : public engine::Component {
 public:
  // 0 is set A, 1 set B; clamped to 0..1 at each push.
  float Factor = 0.0f;
  float SaturationA = 1.0f;
  engine::Curve RedA = DefaultCurve();
  engine::Curve GreenA = DefaultCurve();
  engine::Curve BlueA = DefaultCurve();
  engine::Color AmbientColorA = engine::Color::White();
  float AmbientIntensityA = 1.0f;
  engine::Color HeroLightColorA = engine::Color::White();
  float SaturationB = 1.0f;
  engine::Curve RedB = DefaultCurve();
  engine::Curve GreenB = DefaultCurve();
  engine::Curve BlueB = DefaultCurve();
  engine::Color AmbientColorB = engine::Color::White();
  float AmbientIntensityB = 1.0f;
  engine::Color HeroLightColorB = engine::Color::White();

  std::optional<std::vector<KeyframePair>> redPairedKeyframes;
  std::optional<std::vector<KeyframePair>> greenPairedKeyframes;
  std::optional<std::vector<KeyframePair>> bluePairedKeyframes;

  bool hasCurvesScript = false;
  engine::Ref<engine::ColorCurvesEffect> curvesScript;

  static constexpr float PAIRING_DISTANCE = 0.01f;
  static constexpr float TANGENT_DISTANCE = 0.0012f;
  static constexpr float UPDATE_RATE = 1.0f;
  static constexpr int ScratchCapacity = 128;

  bool gameplayScene = false;
  engine::Ref<HeroController> hero;
  engine::Ref<GameManager> gm;

  // Scratch keys shared by every manager, so pairing and blending do not allocate per call.
  static std::vector<engine::CurveKey> _tempA;
  static std::vector<engine::CurveKey> _tempB;
  static std::vector<engine::CurveKey> _finalFramesList;

  // Set until the first update, which is then a full one.
  bool changesInEditor = true;
  float lastFactor = 0.0f;
  float lastSaturationA = 0.0f;
  float lastSaturationB = 0.0f;
  float lastAmbientIntensityA = 0.0f;
  float lastAmbientIntensityB = 0.0f;

  // A marker steers Factor; with the entry buffer it enables the per-frame check.
  bool MarkerActive = false;
  // The room-entry buffer runs: markers only write Factor and MarkerActive stays as it is.
  bool StartBufferActive = false;

  // Two keys (0, 0) and (1, 1) with flat tangents.
  static engine::Curve DefaultCurve();

  void GameInit();
  void SceneInit();
  // With `forceUpdate` the curves are paired again and the blend pushed; otherwise the blend is
  // pushed only when the factor, a saturation or an ambient intensity moved.
  void UpdateScript(bool forceUpdate);
  void UpdateScriptParameters();
  void FinishBufferPeriod();
  // Ignored while the room-entry buffer runs.
  void SetMarkerActive(bool active);
  void SetFactor(float factor) { Factor = factor; }
  void SetSaturationA(float saturation) { SaturationA = saturation; }
  void SetSaturationB(float saturation) { SaturationB = saturation; }
  void EditorHasChanged();
  bool PairedListsInitiated() const;
  engine::Routine ForceRefresh();

  static std::vector<KeyframePair> PairKeyframes(const engine::Curve& curveA, const engine::Curve& curveB);
  static std::vector<KeyframePair> SimplePairKeyframes(const engine::Curve& curveA, const engine::Curve& curveB);
  static engine::CurveKey CreatePair(const engine::CurveKey& key, const engine::Curve& curve);
  static engine::Curve CreateCurveFromKeyframes(const std::vector<KeyframePair>& pairs, float factor);
  static engine::CurveKey AverageKeyframe(const engine::CurveKey& a, const engine::CurveKey& b, float factor);

  void PairCurvesKeyframes();
  void UpdateSceneType();
  void OnLevelUnload();

 protected:
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool FindCurvesScript();
  void RequestRebuild();
  void StopWaitingForHero();
  void StopListeningToUnload();

  engine::Ref<HeroController> waitedHero_;
  engine::Event<bool>::Token inPositionToken_ = 0;
  engine::Ref<GameManager> unloadSource_;
  engine::Event<>::Token unloadToken_ = 0;
};
