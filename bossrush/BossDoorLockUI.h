#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class SceneObject;
class StateAnimator;
class UiCanvasGroup;
}  // namespace engine
class BossDoorLockUIIcon;
class BossSequenceDoor;

// The screen a locked boss door shows: one icon per boss of its sequence (hidden bosses take
// none), locked or unlocked, with an unlock animation for each boss unlocked since the door's
// record last listed it as seen. The record is written back at every showing, so a boss
// animates on one showing only, even when the screen is closed before it ran. The screen's
// animator has the states "Open" and "Close"; a new Show or Hide interrupts the running one.
class BossDoorLockUI : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> iconParent;
  engine::Ref<engine::UiCanvasGroup> buttonPrompts;
  // Seconds.
  float buttonPromptFadeTime = 2.0f;

  void Show(BossSequenceDoor* door);
  void Hide();

  void OnCreate() override;

 private:
  REFLECT_FRIEND;

  engine::Routine ShowRoutine();
  engine::Routine HideRoutine();
  engine::Routine FadeButtonPrompts(float toAlpha, float time);
  void StartPromptFade(float toAlpha, float time);

  // The icons active under iconParent at creation, in hierarchy order.
  std::vector<engine::Ref<BossDoorLockUIIcon>> bossIcons;
  engine::RoutineHandle fadeRoutine;
  engine::RoutineHandle fadeButtonRoutine;
  engine::Ref<engine::UiCanvasGroup> group;
  engine::Ref<engine::StateAnimator> animator;
};
