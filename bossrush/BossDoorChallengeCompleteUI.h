#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "presentation/audio/AudioEvent.h"

namespace engine {
class SceneObject;
class SoundSource;
class Sprite;
class StateAnimator;
class UiCanvasGroup;
class UiImage;
class UiText;
}  // namespace engine

// The screen of the end scene after a boss sequence: it shows the bindings worn, the
// completion core and the run time, awards the queued achievements, waits for any button and
// sends the hero back to the hub (or to the boss-rush unlock). Outside a run it shows all four
// bindings and the hero as hit. The animator's "Appear", "Disappear" and "Hidden" states are
// the end scene's content.
class BossDoorChallengeCompleteUI : public engine::Component {
 public:
  // One binding's icon on the screen.
  struct BindingIcon {
    engine::Ref<engine::UiImage> icon;
    engine::Asset<engine::Sprite> allUnlockedSprite;
    std::vector<engine::Ref<engine::SceneObject>> flashEffects;
    bool alreadyVisible = false;

    void SetAlreadyVisible(bool value, bool allUnlocked);
    void SetAllUnlocked();
    // The routines run on the screen that owns the icon.
    engine::Routine DoAppearAnim(float appearDelay);
    engine::Routine DoAllAppearAnim(float appearDelay);
  };

  // Seconds, all of them, on the game clock.
  float achievementShowDelay = 0.5f;
  engine::Ref<engine::StateAnimator> animator;
  float appearAnimDelay = 2.0f;
  float appearEndWaitTime = 1.0f;
  float bindingCapAnimDelay = 0.5f;
  float bindingCapAppearDelay = 0.2f;
  float completionCapAppearDelay = 0.75f;
  float endAnimDelay = 2.0f;
  engine::Ref<engine::SoundSource> musicSource;
  float musicDelay = 1.0f;
  BindingIcon bindingCapNail;
  BindingIcon bindingCapShell;
  BindingIcon bindingCapCharm;
  BindingIcon bindingCapSoul;
  engine::Ref<engine::SoundSource> audioSourcePrefab;
  AudioEvent bindingAppearSound;
  // Pitch added per icon index.
  float bindingAppearPitchIncrease = 0.05f;
  AudioEvent bindingAllAppearSound;
  AudioEvent coreAppearSound;
  std::vector<engine::Ref<engine::SceneObject>> coreFlashEffects;
  engine::Ref<engine::SceneObject> completeCore;
  engine::Ref<engine::SceneObject> allBindingsCore;
  engine::Ref<engine::SceneObject> noHitsCore;
  engine::Ref<engine::SceneObject> allBindingsNoHitsCore;
  engine::Ref<engine::UiCanvasGroup> timerGroup;
  float timerFadeDelay = 1.0f;
  float timerFadeTime = 2.0f;
  engine::Ref<engine::UiText> timerText;
  bool waitingForInput = false;

  // 0 nail, 1 shell, 2 charms, 3 soul: the icon of a binding worn in the running sequence, any
  // icon outside a sequence; null otherwise.
  BindingIcon* GetBindingIcon(int index);

  // The run time as the screen shows it: whole seconds (halves to even) as minutes and seconds.
  static std::string FormatTime(float seconds);

  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Routine ShowAchievements();
  engine::Routine ShowSequence();
  void PlaySound(const AudioEvent& sound, float pitchShift) const;
};
