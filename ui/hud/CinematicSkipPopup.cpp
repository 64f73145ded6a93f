/*
 * ShowRoutine times how long isShowing stays set, and OnFrame moves the group's alpha towards 1 or
 * 0 accordingly, so alpha goes on from its current value when a show is restarted or hidden
 * midway. Once alpha is 0 the object deactivates itself, and Show has to activate it again.
 */
#include "ui/hud/CinematicSkipPopup.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiCanvasGroup.h"

void CinematicSkipPopup::Show(Texts text) {
  Object().SetActive(true);
  for (std::size_t i = 0; i < textGroups.size(); ++i) {
    if (engine::SceneObject* group = textGroups[i].Get()) group->SetActive(i == static_cast<std::size_t>(text));
  }
  // An earlier routine left running would clear isShowing in the middle of the new show.
  StopRoutine(showRoutine_);
  showRoutine_ = StartRoutine(ShowRoutine());
}

void CinematicSkipPopup::Hide() {
  StopRoutine(showRoutine_);
  isShowing = false;
}

engine::Routine CinematicSkipPopup::ShowRoutine() {
  isShowing = true;
  co_await engine::WaitRealSeconds(fadeInDuration);
  co_await engine::WaitRealSeconds(holdDuration);
  isShowing = false;
}

void CinematicSkipPopup::OnFrame() {
  engine::UiCanvasGroup* group = canvasGroup.Get();
  if (group == nullptr) return;
  const float dt = engine::Time::UnscaledDelta();
  // A zero duration jumps at once instead of dividing by zero.
  if (isShowing) {
    group->alpha = fadeInDuration > 0.0f ? std::min(1.0f, group->alpha + dt / fadeInDuration) : 1.0f;
    return;
  }
  group->alpha = fadeOutDuration > 0.0f ? std::max(0.0f, group->alpha - dt / fadeOutDuration) : 0.0f;
  // No positive float is below denorm_min, so this holds just when alpha has reached 0.
  if (group->alpha < std::numeric_limits<float>::denorm_min()) Object().SetActive(false);
}

REFLECT_ENUM(CinematicSkipPopup::Texts, "CinematicSkipPopup.Texts") {
  REFLECT_ENUM_VALUE(Skip);
  REFLECT_ENUM_VALUE(Loading);
}

REFLECT_TYPE(CinematicSkipPopup, engine::Component) {
  REFLECT_FIELD(canvasGroup);
  REFLECT_FIELD(textGroups);
  REFLECT_FIELD(fadeInDuration);
  REFLECT_FIELD(holdDuration);
  REFLECT_FIELD(fadeOutDuration);
  REFLECT_FIELD_NOSAVE(isShowing);
}
