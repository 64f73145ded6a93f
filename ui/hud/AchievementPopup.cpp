/*
 * Runs one popup through fade in, hold and fade out as a small state machine stepped by OnFrame.
 * Setup fills in the content, plays the sound and puts the machine at FadeUp; from there each
 * state moves to the next once its time has passed. A state change is noticed on the following
 * frame by comparing currentState with previousState, which also restarts the clock. At the end
 * the popup hands itself to its OnFinish listeners, who then decide when it is switched off.
 */
#include "ui/hud/AchievementPopup.h"

#include <algorithm>

#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

REFLECT_ENUM(AchievementPopup::FadeState, "AchievementPopup.FadeState") {
  REFLECT_ENUM_VALUE(None);
  REFLECT_ENUM_VALUE(FadeUp);
  REFLECT_ENUM_VALUE(Wait);
  REFLECT_ENUM_VALUE(FadeDown);
  REFLECT_ENUM_VALUE(Finish);
}

REFLECT_TYPE(AchievementPopup, engine::Component) {
  REFLECT_FIELD(image);
  REFLECT_FIELD(nameText);
  REFLECT_FIELD(descriptionText);
  REFLECT_FIELD_NOSAVE(group);
  REFLECT_FIELD(fadeInTime);
  REFLECT_FIELD(holdTime);
  REFLECT_FIELD(fadeOutTime);
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(sound);
  REFLECT_FIELD(fluerAnimator);
  REFLECT_FIELD(fluerCloseName);
  REFLECT_FIELD_NOSAVE(currentState);
  REFLECT_FIELD_NOSAVE(previousState);
  REFLECT_FIELD_NOSAVE(elapsed);
}

namespace {

// A non-positive duration ends the fade at once instead of dividing by zero.
float Progress(float elapsed, float duration) {
  // With a duration of 0.25, an elapsed 0.1 gives 0.4, and an elapsed 0.3 is clamped to 1.
  return duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void AchievementPopup::OnCreate() {
  group = engine::Ref<engine::UiCanvasGroup>(Object().Get<engine::UiCanvasGroup>());
  // Invisible until Setup starts a fade, even if the object is already active.
  SetAlpha(0.0f);
}

void AchievementPopup::SetAlpha(float alpha) {
  if (engine::UiCanvasGroup* canvas = group.Get()) canvas->alpha = alpha;
}

void AchievementPopup::Setup(engine::Asset<engine::Sprite> icon, const std::string& name,
                             const std::string& description) {
  if (engine::UiImage* picture = image.Get()) picture->sprite = std::move(icon);
  if (engine::UiText* label = nameText.Get()) label->text = name;
  if (engine::UiText* label = descriptionText.Get()) label->text = description;
  sound.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), engine::Vec3());
  // A popup taken again from the pool enters its fade afresh.
  previousState = FadeState::None;
  // With previousState at None, the next frame counts as an entry and resets elapsed. Otherwise a
  // Setup during FadeUp would carry on with the old fade's time.
  currentState = FadeState::FadeUp;
  SetAlpha(0.0f);
}

void AchievementPopup::OnFrame() {
  const bool entered = currentState != previousState;
  // Stored before the switch, so that a change made inside it still differs on the next frame and
  // is seen as an entry.
  previousState = currentState;
  if (entered) elapsed = 0.0f;
  switch (currentState) {
    case FadeState::FadeUp:
      // With fadeInTime 0.25 and frames of 0.1 seconds, elapsed runs 0, 0.1, 0.2, 0.3 and alpha 0,
      // 0.4, 0.8, 1; the last of these frames moves on to Wait.
      SetAlpha(Progress(elapsed, fadeInTime));
      if (elapsed >= fadeInTime) {
        SetAlpha(1.0f);
        currentState = FadeState::Wait;
      }
      break;
    case FadeState::Wait:
      if (elapsed >= holdTime) currentState = FadeState::FadeDown;
      break;
    case FadeState::FadeDown:
      // The closing animation starts once, on the first frame of the fade, and not again on each
      // frame after it.
      if (entered) {
        if (engine::StateAnimator* fluer = fluerAnimator.Get()) fluer->Play(fluerCloseName);
      }
      SetAlpha(1.0f - Progress(elapsed, fadeOutTime));
      if (elapsed >= fadeOutTime) {
        SetAlpha(0.0f);
        currentState = FadeState::Finish;
      }
      break;
    case FadeState::Finish:
      // Reported once per run. With a listener the popup stays active at alpha 0 until the
      // listener switches it off.
      if (entered) {
        if (OnFinish.Empty()) {
          Object().SetActive(false);
        } else {
          OnFinish.Raise(this);
        }
      }
      break;
    case FadeState::None:
      break;
  }
  // Added after the switch, so the first frame of a state works with an elapsed time of 0.
  // Unscaled time keeps the popup moving when game time is slowed or stopped.
  elapsed += engine::Time::UnscaledDelta();
}
