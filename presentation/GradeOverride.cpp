/*
 * Replaces the room's grading, set A of the shared SceneColorManager, while enabled. OnEnable
 * activates at once if the hero is in position, or else waits for the hero's event. Activate saves
 * set A before writing its own values, and OnDisable ends the wait and has Deactivate write the
 * saved ones back.
 */
#include "presentation/GradeOverride.h"

#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "flow/SceneManager.h"
#include "hero/HeroController.h"
#include "presentation/GameCameras.h"
#include "presentation/SceneColorManager.h"

namespace {

bool InGameplayRoom() {
  GameManager* manager = GameManager::instance();
  return manager != nullptr && manager->IsGameplayScene();
}

}  // namespace

void GradeOverride::OnStart() {
  gc = engine::Ref<GameCameras>(GameCameras::instance());
  hero = engine::Ref<HeroController>(HeroController::SilentInstance());
}

void GradeOverride::OnEnable() {
  // Enabling comes before the first start, so the hero may not be cached yet.
  if (!hero) hero = engine::Ref<HeroController>(HeroController::SilentInstance());
  HeroController* player = hero.Get();
  if (player != nullptr && player->isHeroInPosition) {
    Activate();
    return;
  }
  // With no hero there is nothing to wait for, so this enabling leaves the grading as it is.
  if (player == nullptr) return;
  StopWaitingForHero();
  waitedHero_ = hero;
  inPositionToken_ = player->heroInPositionDelayedB.Add(*this, [this](bool) {
    // One-shot: the subscription is removed before Activate, so a later firing can't save and
    // replace set A again.
    StopWaitingForHero();
    Activate();
  });
}

void GradeOverride::OnDisable() {
  // A disabled override must not take over set A when the hero arrives later.
  StopWaitingForHero();
  Deactivate();
}

void GradeOverride::OnDestroy() { StopWaitingForHero(); }

void GradeOverride::StopWaitingForHero() {
  // Token 0 means no subscription, so repeated calls change nothing; OnDisable and OnDestroy may
  // both come here.
  if (HeroController* player = waitedHero_.Get(); player != nullptr && inPositionToken_ != 0) {
    player->heroInPositionDelayedB.Remove(inPositionToken_);
  }
  waitedHero_ = engine::Ref<HeroController>();
  inPositionToken_ = 0;
}

// Pair each call with Deactivate: a second in a row would save the override's own grading as the
// room's. Without a grading manager it returns with activated_ still false.
void GradeOverride::Activate() {
  if (!gc) gc = engine::Ref<GameCameras>(GameCameras::instance());
  GameCameras* cameras = gc.Get();
  scm = cameras != nullptr ? cameras->sceneColorManager : engine::Ref<SceneColorManager>();
  SceneColorManager* grading = scm.Get();
  if (grading == nullptr) return;
  o_saturation = grading->SaturationA;
  o_redChannel = grading->RedA;
  o_greenChannel = grading->GreenA;
  o_blueChannel = grading->BlueA;
  o_ambientIntensity = grading->AmbientIntensityA;
  o_ambientColor = grading->AmbientColorA;
  grading->SaturationA = SceneManager::AdjustSaturationForPlatform(saturation);
  grading->RedA = redChannel;
  grading->GreenA = greenChannel;
  grading->BlueA = blueChannel;
  grading->AmbientIntensityA = ambientIntensity;
  grading->AmbientColorA = ambientColor;
  SceneManager::SetLighting(ambientColor, ambientIntensity);
  if (InGameplayRoom()) {
    o_heroLightColor = grading->HeroLightColorA;
    grading->HeroLightColorA = heroLightColor;
  }
  if (!grading->StartBufferActive) grading->MarkerActive = true;
  activated_ = true;
  StartRoutine(grading->ForceRefresh());
}

void GradeOverride::Deactivate() {
  // OnDisable also comes here when the hero never arrived; the saved fields then hold no room's
  // grading and must not be written to set A.
  if (!activated_) return;
  activated_ = false;
  SceneColorManager* grading = scm.Get();
  if (grading == nullptr) return;
  grading->SaturationA = o_saturation;
  grading->RedA = o_redChannel;
  grading->GreenA = o_greenChannel;
  grading->BlueA = o_blueChannel;
  grading->AmbientIntensityA = o_ambientIntensity;
  grading->AmbientColorA = o_ambientColor;
  SceneManager::SetLighting(o_ambientColor, o_ambientIntensity);
  if (InGameplayRoom()) grading->HeroLightColorA = o_heroLightColor;
}

REFLECT_TYPE(GradeOverride, engine::Component) {
  REFLECT_FIELD(saturation);
  REFLECT_FIELD(redChannel);
  REFLECT_FIELD(greenChannel);
  REFLECT_FIELD(blueChannel);
  REFLECT_FIELD(ambientIntensity);
  REFLECT_FIELD(ambientColor);
  REFLECT_FIELD(heroLightColor);
  REFLECT_METHOD(Activate);
  REFLECT_METHOD(Deactivate);
}
