#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
class StateAnimator;
class UiCanvas;
class UiCanvasGroup;
class UiImage;
class UiText;
}  // namespace engine
class BossStatue;
class MenuButton;

// The dialog a statue opens: the boss name and description of the statue's current version and
// three tier buttons. Choosing a tier prepares the statue fight (scene to load, asset record,
// return gate and the fight's set-up hook); closing without a choice raises OnCancel. One
// dialog serves every statue of a hall. Tier levels 0, 1, 2 stand for tiers 1, 2, 3.
class BossChallengeUI : public engine::Component {
 public:
  struct HideEvent : engine::Event<> {};
  struct LevelSelectedEvent : engine::Event<> {};

  // One tier's button with its beaten and not-beaten images.
  struct ButtonDisplay {
    engine::Ref<engine::UiImage> completeImage;
    engine::Ref<engine::UiImage> incompleteImage;
    engine::Ref<MenuButton> button;
    float enabledAlpha = 1.0f;
    float disabledAlpha = 0.5f;

    void SetState(bool isComplete) const;
    // Keeps the navigation mode and the left and right neighbours.
    void SetupNavigation(bool isActive, const ButtonDisplay& selectOnUp, const ButtonDisplay& selectOnDown) const;
  };

  HideEvent OnCancel;
  LevelSelectedEvent OnLevelSelected;
  engine::Ref<BossStatue> bossStatue;
  engine::Ref<engine::UiText> bossNameText;
  engine::Ref<engine::UiText> descriptionText;
  engine::Ref<MenuButton> firstSelected;
  std::string closeStateName = "CV_Challenge_Close";
  ButtonDisplay tier1Button;
  ButtonDisplay tier2Button;
  ButtonDisplay tier3Button;
  engine::Ref<engine::SceneObject> tier3UnlockEffect;
  // Seconds.
  float tier3UnlockEffectDelay = 0.5f;
  // The tier button (0 to 2) selected last, kept for the whole run; -1 before any.
  static inline int32_t lastSelectedButton = -1;
  engine::Ref<engine::UiCanvas> canvas;
  engine::Ref<engine::StateAnimator> animator;
  engine::Ref<engine::UiCanvasGroup> group;

  void Setup(BossStatue* statue, const std::string& bossNameSheet, const std::string& bossNameKey,
             const std::string& descriptionSheet, const std::string& descriptionKey);
  void LoadBoss(int level);
  void LoadBoss(int level, bool doHideAnim);
  void Hide();
  void Hide(bool doAnim);
  void RecordLastSelected(int index);

  void OnCreate() override;
  void OnStart() override;

 private:
  engine::Routine ShowTier3UnlockEffect();
  engine::Routine SelectFirst();
  engine::Routine Close();
};
