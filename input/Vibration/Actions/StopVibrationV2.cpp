/*
 * Ends vibrations at once through the manager or the mixer, or collects the matching emissions and
 * hands them to the Fade routine. A fade works on the emissions found on entry, so a vibration
 * started while it runs is not touched.
 */
#include "input/Vibration/Actions/StopVibrationV2.h"

#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "input/Vibration/VibrationEmission.h"
#include "input/Vibration/VibrationManager.h"
#include "input/Vibration/VibrationMixer.h"

REFLECT_ACTION(StopVibrationV2, engine::Action) {
  REFLECT_FIELD(tag);
  REFLECT_FIELD(fadeTime);
  REFLECT_FIELD(waitUntilFinish);
}

void StopVibrationV2::Reset() {
  tag = engine::StringParam::None();
  fadeTime = engine::FloatParam();
  waitUntilFinish = engine::BoolParam();
}

void StopVibrationV2::OnEnter() {
  const std::string tagText = tag.IsNone() ? std::string() : tag.Value();
  const float duration = fadeTime.Value();
  if (duration > 0.0f) {
    emissions.clear();
    VibrationManager::GetVibrationsWithTag(tagText, &emissions);
    if (emissions.empty()) {
      Finish();
      return;
    }
    (void)StartRoutine(Fade(duration));
    if (!waitUntilFinish.Value()) Finish();
    return;
  }
  if (tagText.empty()) {
    VibrationManager::StopAllVibration();
  } else if (VibrationMixer* mixer = VibrationManager::GetMixer()) {
    // Straight to the mixer, so this also stops while the setting is Off.
    mixer->StopAllEmissionsWithTag(tagText);
  }
  Finish();
}

engine::Routine StopVibrationV2::Fade(float duration) {
  float t = 0.0f;
  // OnEnter starts a fade only for a duration above 0, so the division holds. With 0.5 the rate is
  // 2, and a first frame of 0.1 s gives t = 0.2 and strength 0.8.
  const float rate = 1.0f / duration;
  while (t < 1.0f) {
    t += engine::Time::Delta() * rate;
    // Runs backwards so that an erase does not shift entries still to be visited.
    for (size_t i = emissions.size(); i-- > 0;) {
      if (emissions[i] && emissions[i]->IsPlaying()) {
        emissions[i]->SetStrength(engine::Math::Clamp01(1.0f - t));
      } else {
        emissions.erase(emissions.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    co_await engine::NextFrame{};
  }
  for (size_t i = emissions.size(); i-- > 0;) {
    if (emissions[i]) emissions[i]->Stop();
  }
  emissions.clear();
  // Without waitUntilFinish, OnEnter has already finished the action, so only the waiting case
  // finishes here.
  if (waitUntilFinish.Value()) Finish();
}
