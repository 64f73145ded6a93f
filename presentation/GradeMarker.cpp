/*
 * Blends a point's own grading into the room's by the hero's distance. Activate copies the
 * marker's grading into set B of the shared SceneColorManager, while OnFrame turns the distance
 * into its Factor, from 1 inside the inner radius down to 0 at the cutoff. The gradual calls start
 * an ease that OnFrame carries out by growing or shrinking both radii; SetStartSizeForTrigger must
 * come before them, as it records the full radii. The level's unload event resets Factor and
 * disables the marker.
 */
#include "presentation/GradeMarker.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "flow/SceneManager.h"
#include "hero/HeroController.h"
#include "presentation/GameCameras.h"
#include "presentation/SceneColorManager.h"

void GradeMarker::OnEnable() {
  gm = engine::Ref<GameManager>(GameManager::instance());
  // Drops an earlier subscription first, so enabling twice can't leave two handlers. It goes
  // through the remembered unloadSource_, since gm has just been rebound and may be another
  // manager.
  StopListeningToUnload();
  if (GameManager* manager = gm.Get()) {
    unloadSource_ = gm;
    unloadToken_ = manager->UnloadingLevel.Add(*this, [this] { OnUnloadingLevel(); });
  }
}

void GradeMarker::OnDisable() { StopListeningToUnload(); }

void GradeMarker::StopListeningToUnload() {
  if (GameManager* manager = unloadSource_.Get(); manager != nullptr && unloadToken_ != 0) {
    manager->UnloadingLevel.Remove(unloadToken_);
  }
  unloadSource_ = engine::Ref<GameManager>();
  unloadToken_ = 0;
}

void GradeMarker::OnStart() {
  gc = engine::Ref<GameCameras>(GameCameras::instance());
  if (GameCameras* cameras = gc.Get()) scm = cameras->sceneColorManager;
  hero = engine::Ref<HeroController>(HeroController::SilentInstance());
  if (enableGrade) Activate();
}

// u is 0 at the inner radius and 1 at the cutoff, measured on squared distances, and t is its
// clamped reverse. With radii 2 and 4 the squares are 4 and 16: at distance 3, u is 5/12, about
// 0.42, and t about 0.58; at distance 1, u is -0.25 and t is 1.
bool GradeMarker::DistanceTest() {
  if (!hero) hero = engine::Ref<HeroController>(HeroController::SilentInstance());
  HeroController* player = hero.Get();
  if (player == nullptr) return false;
  const engine::Vec3 from = Transform().Position();
  const engine::Vec3 to = player->Transform().Position();
  heading = engine::Vec2(to.x - from.x, to.y - from.y);
  sqrNear = maxIntensityRadius * maxIntensityRadius;
  sqrFar = cutoffRadius * cutoffRadius;
  sqrEffectRange = sqrFar - sqrNear;
  const float sqrDistance = heading.SqrMagnitude();
  if (sqrEffectRange > 0.0f) {
    u = (sqrDistance - sqrNear) / sqrEffectRange;
  } else {
    // No ring between the radii: a hard edge at the inner radius instead of a division by zero.
    u = sqrDistance < sqrNear ? -1.0f : ActiveBand;
  }
  t = std::clamp(1.0f - u, 0.0f, 1.0f);
  return true;
}

void GradeMarker::Activate() {
  DistanceTest();
  if (SceneColorManager* grading = scm.Get()) {
    grading->SaturationB = SceneManager::AdjustSaturationForPlatform(saturation);
    grading->RedB = redChannel;
    grading->GreenB = greenChannel;
    grading->BlueB = blueChannel;
    grading->AmbientColorB = ambientColor;
    grading->AmbientIntensityB = ambientIntensity;
    GameManager* manager = gm ? gm.Get() : GameManager::instance();
    if (manager != nullptr && manager->IsGameplayScene()) grading->HeroLightColorB = heroLightColor;
  }
  enableGrade = true;
  // While the start buffer is active the flag is left alone; OnFrame raises it later, when the
  // buffer is over and the hero is between the radii.
  if (SceneColorManager* grading = scm.Get(); grading != nullptr && !grading->StartBufferActive) {
    grading->MarkerActive = true;
  }
}

void GradeMarker::OnFrame() {
  // An updateEvery of 0 would make the modulo below divide by zero.
  const int every = std::max(updateEvery, 1);
  SceneColorManager* grading = scm.Get();
  if (grading != nullptr && engine::Time::FrameCount() % every == 0 && DistanceTest()) {
    if (grading->StartBufferActive) {
      grading->Factor = t;
    } else {
      const bool wasActive = grading->MarkerActive;
      // UpdateScript is called only when MarkerActive flips, and after Factor and the flag have
      // their new values. With radii 2 and 4 the middle band ends at a squared distance of 4 + 1.1
      // * 12 = 17.2, a distance of about 4.15.
      if (u < 0.0f) {
        grading->MarkerActive = false;
        grading->Factor = 1.0f;
        if (wasActive) grading->UpdateScript(false);
      } else if (u < ActiveBand) {
        grading->Factor = t;
        grading->MarkerActive = true;
        if (!wasActive) grading->UpdateScript(false);
      } else {
        grading->MarkerActive = false;
        grading->Factor = 0.0f;
        if (wasActive) grading->UpdateScript(false);
      }
    }
  }
  if (easeTimer < easeDuration) {
    // The ease advances every frame, whatever updateEvery is. The cap makes the last step land on
    // the final radii, and only then does a shrinking marker drop enableGrade.
    easeTimer = std::min(easeTimer + engine::Time::Delta(), easeDuration);
    const float along = easeDuration > 0.0f ? std::clamp(easeTimer / easeDuration, 0.0f, 1.0f) : 1.0f;
    maxIntensityRadius = engine::Math::LerpUnclamped(startMaxIntensityRadius, finalMaxIntensityRadius, along);
    cutoffRadius = engine::Math::LerpUnclamped(startCutoffRadius, finalCutoffRadius, along);
    if (easeTimer >= easeDuration) {
      if (deactivating) {
        deactivating = false;
        enableGrade = false;
      } else {
        activating = false;
      }
    }
  }
}

// Call once, before ActivateGradual: the current radii are kept as the full size and then shrunk.
// At 30 percent a radius of 10 becomes 3; a second call would record 3 as the full size.
void GradeMarker::SetStartSizeForTrigger() {
  origMaxIntensityRadius = maxIntensityRadius;
  origCutoffRadius = cutoffRadius;
  maxIntensityRadius = startMaxIntensityRadius = maxIntensityRadius * shrunkPercentage / 100.0f;
  cutoffRadius = startCutoffRadius = cutoffRadius * shrunkPercentage / 100.0f;
}

// Growth starts from the current radii, so activating again during a shrink continues without a
// jump.
void GradeMarker::ActivateGradual() {
  startMaxIntensityRadius = maxIntensityRadius;
  startCutoffRadius = cutoffRadius;
  finalMaxIntensityRadius = origMaxIntensityRadius;
  finalCutoffRadius = origCutoffRadius;
  Activate();
  easeTimer = 0.0f;
  activating = true;
  deactivating = false;
}

void GradeMarker::DeactivateGradual() {
  easeTimer = 0.0f;
  activating = false;
  deactivating = true;
  startMaxIntensityRadius = maxIntensityRadius;
  startCutoffRadius = cutoffRadius;
  finalMaxIntensityRadius = maxIntensityRadius * shrunkPercentage / 100.0f;
  finalCutoffRadius = cutoffRadius * shrunkPercentage / 100.0f;
}

void GradeMarker::Deactivate() {
  enableGrade = false;
  if (SceneColorManager* grading = scm.Get()) grading->Factor = 0.0f;
}

void GradeMarker::OnUnloadingLevel() {
  enableGrade = false;
  if (SceneColorManager* grading = scm.Get()) grading->Factor = 0.0f;
  // Disabling also stops OnFrame from setting Factor by distance again.
  SetEnabled(false);
}

REFLECT_TYPE(GradeMarker, engine::Component) {
  REFLECT_FIELD(enableGrade);
  REFLECT_FIELD(activating);
  REFLECT_FIELD(deactivating);
  REFLECT_FIELD(maxIntensityRadius);
  REFLECT_FIELD(cutoffRadius);
  REFLECT_FIELD(saturation);
  REFLECT_FIELD(redChannel);
  REFLECT_FIELD(greenChannel);
  REFLECT_FIELD(blueChannel);
  REFLECT_FIELD(ambientIntensity);
  REFLECT_FIELD(ambientColor);
  REFLECT_FIELD(heroLightColor);
  REFLECT_FIELD(updateEvery);
  REFLECT_FIELD(shrunkPercentage);
  REFLECT_FIELD(easeDuration);
  REFLECT_METHOD(Activate);
  REFLECT_METHOD(Deactivate);
  REFLECT_METHOD(ActivateGradual);
  REFLECT_METHOD(DeactivateGradual);
  REFLECT_METHOD(SetStartSizeForTrigger);
  REFLECT_METHOD(OnUnloadingLevel);
}
