#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "presentation/audio/AudioEvent.h"

namespace engine {
class SceneObject;
class SoundSource;
class StateAnimator;
class UiCanvas;
class UiCanvasGroup;
class UiText;
}  // namespace engine
class BossDoorChallengeUIBindingButton;
class BossSequenceDoor;

// The dialog of an open boss door: its texts, four binding buttons and a begin control. One
// dialog serves every door of a scene. The animator's "Open" state makes the dialog visible:
// at its first start the dialog hides its group and relies on that animation.
class BossDoorChallengeUI : public engine::Component {
 public:
  // After a cancel has closed the dialog.
  engine::Event<> OnHidden;
  // A run has been started.
  engine::Event<> OnBegin;

  engine::Ref<engine::UiText> titleTextSuper;
  engine::Ref<engine::UiText> titleTextMain;
  engine::Ref<engine::UiText> descriptionText;
  engine::Ref<BossDoorChallengeUIBindingButton> boundNailButton;
  engine::Ref<BossDoorChallengeUIBindingButton> boundHeartButton;
  engine::Ref<BossDoorChallengeUIBindingButton> boundCharmsButton;
  engine::Ref<BossDoorChallengeUIBindingButton> boundSoulButton;
  // Nail, shell, charms, soul; filled at the first start.
  std::vector<engine::Ref<BossDoorChallengeUIBindingButton>> buttons;
  bool allPreviouslySelected = false;
  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  AudioEvent allSelectedSound;
  engine::Ref<engine::SceneObject> allSelectedEffect;
  engine::Ref<BossSequenceDoor> door;
  engine::Ref<engine::StateAnimator> animator;
  engine::Ref<engine::UiCanvas> canvas;
  engine::Ref<engine::UiCanvasGroup> group;

  void Setup(BossSequenceDoor* forDoor);
  void Show();
  // Closes the dialog as a cancel.
  void Hide();
  // Starts the door's sequence with the selected bindings and closes the dialog.
  void Begin();
  void UpdateAllButtons();

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

 private:
  engine::Routine ShowSequence();
  engine::Routine HideSequence(bool sendEvent);

  bool started_ = false;
  engine::RoutineHandle running_;
};
