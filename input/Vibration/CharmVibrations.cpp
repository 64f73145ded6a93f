/*
 * Keeps one vibration per charm event and plays it through the vibration manager. At creation the
 * assigned assets overwrite their data fields. A play call then hands its field to a routine on
 * this component, which waits a frame and starts a one-shot that nothing here keeps hold of.
 */
#include "input/Vibration/CharmVibrations.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "input/Vibration/VibrationDataAsset.h"
#include "input/Vibration/VibrationManager.h"

REFLECT_TYPE(CharmVibrations, engine::Component) {
  REFLECT_FIELD(regularPlace);
  REFLECT_FIELD(failedPlace);
  REFLECT_FIELD(overcharmPlace);
  REFLECT_FIELD(overcharmHit);
  REFLECT_FIELD(overcharmFinalHit);
  REFLECT_FIELD(regularPlaceAsset);
  REFLECT_FIELD(failedPlaceAsset);
  REFLECT_FIELD(overcharmPlaceAsset);
  REFLECT_FIELD(overcharmHitAsset);
  REFLECT_FIELD(overcharmFinalHitAsset);
  REFLECT_METHOD(PlayRegularPlace);
  REFLECT_METHOD(PlayFailedPlace);
  REFLECT_METHOD(PlayOvercharmPlace);
  REFLECT_METHOD(PlayOvercharmHit);
  REFLECT_METHOD(PlayOvercharmFinalHit);
}

namespace {

// An empty reference leaves the data as it was, so values set directly in the field remain in use.
void TakeAsset(const engine::Ref<VibrationDataAsset>& asset, VibrationData& data) {
  if (const VibrationDataAsset* set = asset.Get()) data = set->VibrationData();
}

// `data` is a copy held by the routine frame.
engine::Routine PlayNextFrame(VibrationData data) {
  co_await engine::NextFrame{};
  (void)VibrationManager::PlayVibrationClipOneShot(data, VibrationTarget(), false, std::string(), true);
}

}  // namespace

void CharmVibrations::OnCreate() {
  TakeAsset(regularPlaceAsset, regularPlace);
  TakeAsset(failedPlaceAsset, failedPlace);
  TakeAsset(overcharmPlaceAsset, overcharmPlace);
  TakeAsset(overcharmHitAsset, overcharmHit);
  TakeAsset(overcharmFinalHitAsset, overcharmFinalHit);
}

// Every call starts its own routine, so two requests in one frame both play.
void CharmVibrations::PlayDelayedVibration(const VibrationData& data) { (void)StartRoutine(PlayNextFrame(data)); }
