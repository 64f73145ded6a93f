#pragma once

#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiHandlers.h"
#include "presentation/audio/AudioEvent.h"

namespace engine {
class SceneObject;
class SoundSource;
class Sprite;
class StateAnimator;
class UiImage;
}  // namespace engine

// One binding of the door dialog, toggled by submit or a click; cancel asks the dialog to
// close. The buttons share one count of selected buttons, which raises the toggle sounds'
// pitch; a button leaves the count when it is disabled, so a closed dialog counts none.
class BossDoorChallengeUIBindingButton : public engine::Component,
                                         public engine::IUiSubmitHandler,
                                         public engine::IUiCancelHandler,
                                         public engine::IUiPointerClickHandler {
 public:
  engine::Event<> OnButtonSelected;
  engine::Event<> OnButtonCancelled;

  engine::Ref<engine::UiImage> iconImage;
  engine::Ref<engine::StateAnimator> iconAnimator;
  // Taken from the icon at creation.
  engine::Asset<engine::Sprite> defaultSprite;
  engine::Asset<engine::Sprite> selectedSprite;
  engine::Asset<engine::Sprite> allSelectedSprite;
  engine::Ref<engine::StateAnimator> chainAnimator;
  engine::Ref<engine::SceneObject> bindAllEffect;
  engine::Ref<engine::SoundSource> audioSourcePrefab;
  AudioEvent selectedSound;
  AudioEvent deselectedSound;
  float pitchShiftMin = 0.0f;
  float pitchShiftMax = 0.5f;
  // Selected buttons at which the whole shift applies.
  int maxAmount = 4;

  static inline int currentAmount = 0;
  bool isCounted = false;

  bool Selected() const noexcept { return selected; }

  void Reset();
  void SetAllSelected(bool value);

  void OnSubmit(engine::UiEventData& eventData) override;
  void OnCancel(engine::UiEventData& eventData) override;
  void OnPointerClick(engine::UiPointerEventData& eventData) override;

  void OnCreate() override;
  void OnDisable() override;

 private:
  void Toggle();
  void ShowSprite(const engine::Asset<engine::Sprite>& sprite);
  void PlayChain(std::string_view anim, float time);
  // Plays the chain state with its scale hidden for a frame, until its image has the new
  // sprite's size.
  engine::Routine ChainSize(std::string_view anim, float time);

  bool selected = false;
};
