#pragma once

#include "engine/core/SceneObject.h"
#include "engine/render/ColorCurvesEffect.h"
#include "engine/render/SpriteDraw.h"
#include "presentation/GameCameras.h"
#include "presentation/SceneColorManager.h"
#include "tests/flow/SceneEntryFixture.h"

namespace gradingtest {

// A gameplay room with a camera hub whose grading manager sits beside the colour-correction
// curves, and a still hero with its light sprite, made on demand.
class GradingTest : public flowtest::SceneEntryTest {
 protected:
  void SetUp() override {
    SceneEntryTest::SetUp();
    engine::SceneObject& hubObject = engine::SceneObject::Create("_GameCameras");
    hubObject.KeepAcrossLoads();
    cameras = &hubObject.AddComponent<GameCameras>();
    effect = &hubObject.AddComponent<engine::ColorCurvesEffect>();
    grading = &hubObject.AddComponent<SceneColorManager>();
    cameras->colorCorrectionCurves = engine::Ref<engine::ColorCurvesEffect>(effect);
    cameras->sceneColorManager = engine::Ref<SceneColorManager>(grading);
    // Only the grading side of the hub is under test.
    cameras->init = true;
  }

  // The hero standing still at `position`, with its light sprite.
  HeroController& StillHero(engine::Vec2 position = {0.0f, 0.0f}) {
    HeroController& made = MakeHero(position);
    made.SetEnabled(false);
    engine::SceneObject& lightObject = engine::SceneObject::Create("HeroLight");
    light = &lightObject.AddComponent<engine::SpriteDraw>();
    made.heroLight = engine::Ref<engine::SpriteDraw>(light);
    return made;
  }

  void PlaceHero(float x, float y) { hero->Transform().SetPosition({x, y, 0.0f}); }

  // The manager set up for the run, its first full push done.
  void InitGrading() {
    grading->GameInit();
    grading->UpdateScript(false);
  }

  // Marks the effect so that the next push shows: a push always rewrites the saturation.
  void MarkEffect() { effect->saturation = -1.0f; }
  bool Pushed() const { return effect->saturation != -1.0f; }

  GameCameras* cameras = nullptr;
  engine::ColorCurvesEffect* effect = nullptr;
  SceneColorManager* grading = nullptr;
  engine::SpriteDraw* light = nullptr;
};

}  // namespace gradingtest
