/*
 * Fills a row of icons from a door's boss sequence, then runs the screen's open and close
 * animations together with a fade of the button prompts. Show sets the icons and updates the
 * door's record at once and leaves the timed part to ShowRoutine; Hide stops that routine and
 * starts HideRoutine, which deactivates the object at its end. The handle fadeRoutine holds the
 * current show or hide and fadeButtonRoutine the current prompt fade, so a new one can stop the
 * one before it.
 */
#include "bossrush/BossDoorLockUI.h"

#include <algorithm>
#include <string>

#include "bossrush/BossDoorLockUIIcon.h"
#include "bossrush/BossScene.h"
#include "bossrush/BossSequence.h"
#include "bossrush/BossSequenceDoor.h"
#include "bossrush/PropHelpers.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "foundation/FSMUtility.h"
#include "presentation/GameCameras.h"

REFLECT_TYPE(BossDoorLockUI, engine::Component) {
  REFLECT_FIELD(iconParent);
  REFLECT_FIELD(buttonPrompts);
  REFLECT_FIELD(buttonPromptFadeTime);
}

namespace {

}  // namespace

void BossDoorLockUI::OnCreate() {
  bossIcons.clear();
  if (const engine::SceneObject* parent = iconParent.Get()) {
    for (BossDoorLockUIIcon* icon : parent->GetAllInChildren<BossDoorLockUIIcon>(false)) bossIcons.emplace_back(icon);
  }
  group = engine::Ref<engine::UiCanvasGroup>(Object().Get<engine::UiCanvasGroup>());
  animator = engine::Ref<engine::StateAnimator>(Object().Get<engine::StateAnimator>());
}

void BossDoorLockUI::Show(BossSequenceDoor* door) {
  // Alpha goes to 0 before the object is activated, so the screen does not flash up ahead of its
  // opening; ShowRoutine sets it to 1 after "Open".
  if (engine::UiCanvasGroup* g = group.Get()) g->alpha = 0.0f;
  // Activated before the icons are filled, because SetUnlocked starts its routine only on an icon
  // that is active in the tree.
  Object().SetActive(true);

  const BossSequence* sequence = door != nullptr ? door->bossSequence.Get() : nullptr;
  if (sequence != nullptr) {
    // A local copy of the door's record; the names added below take effect when it is handed back
    // at the end of this block.
    BossSequenceDoor::Completion record = door->CurrentCompletion();
    for (const engine::Ref<BossDoorLockUIIcon>& ref : bossIcons) {
      BossDoorLockUIIcon* icon = ref.Get();
      // Each icon starts out blank and locked. The loop below can then skip a locked boss without
      // another call, and nothing is left of the door shown before.
      if (icon == nullptr) continue;
      if (engine::UiImage* image = icon->bossIcon.Get()) image->SetEnabled(false);
      icon->SetUnlocked(false, false, 0);
    }

    size_t slot = 0;
    int newlyUnlocked = 0;
    for (int i = 0; i < sequence->Count(); ++i) {
      if (sequence->IsSceneHidden(i)) continue;
      // The slot is taken before the checks that may skip the boss, so a missing icon or scene
      // does not shift the bosses after it. With four bosses and boss 1 hidden, bosses 0, 2 and 3
      // take slots 0, 1 and 2.
      const size_t thisSlot = slot++;
      if (thisSlot >= bossIcons.size()) continue;
      BossDoorLockUIIcon* icon = bossIcons[thisSlot].Get();
      const BossScene* scene = sequence->GetBossScene(i);
      if (icon == nullptr || scene == nullptr) continue;
      // An earlier showing with fewer bosses may have switched this icon off.
      icon->Object().SetActive(true);
      if (scene->displayIcon) {
        if (engine::UiImage* image = icon->bossIcon.Get()) {
          image->SetEnabled(true);
          image->sprite = scene->displayIcon;
          image->SizeToSprite();
        }
      }
      if (!scene->IsUnlocked(BossSceneCheckSource::Sequence)) continue;
      const std::string sceneObjectName = sequence->GetSceneObjectName(i);
      std::vector<std::string>& viewed = record.viewedBossSceneCompletions;
      if (std::find(viewed.begin(), viewed.end(), sceneObjectName) != viewed.end()) {
        icon->SetUnlocked(true, false, 0);
      } else {
        // The offset counts new unlocks and not slots, so the animations follow each other evenly:
        // if only slots 0 and 3 are new, they get offsets 0 and 1.
        icon->SetUnlocked(true, true, newlyUnlocked++);
        viewed.push_back(sceneObjectName);
      }
    }
    // Switches off the icons no boss has taken. With more bosses than icons, slot is past the end
    // and the loop does not run.
    for (size_t j = slot; j < bossIcons.size(); ++j) {
      if (BossDoorLockUIIcon* icon = bossIcons[j].Get()) icon->Object().SetActive(false);
    }
    door->CurrentCompletion(record);
  }

  // An earlier HideRoutine left running would deactivate the object under the newly opened screen.
  StopRoutine(fadeRoutine);
  fadeRoutine = StartRoutine(ShowRoutine());
  bossrush::SendToHudCanvas("OUT");
}

void BossDoorLockUI::Hide() {
  // Pending unlock animations are dropped; the record already lists them as seen.
  for (const engine::Ref<BossDoorLockUIIcon>& ref : bossIcons) {
    if (BossDoorLockUIIcon* icon = ref.Get()) icon->StopAllRoutines();
  }
  StopRoutine(fadeRoutine);
  fadeRoutine = engine::RoutineHandle();
  // A screen that is not up has nothing to close.
  if (!Object().ActiveInTree()) return;
  fadeRoutine = StartRoutine(HideRoutine());
}

engine::Routine BossDoorLockUI::ShowRoutine() {
  if (engine::UiCanvasGroup* prompts = buttonPrompts.Get()) prompts->alpha = 0.0f;
  if (engine::StateAnimator* a = animator.Get()) {
    a->Play("Open");
    // The length is read a frame after Play, so that the animator reports the new state and not
    // the one it was in before.
    co_await engine::NextFrame{};
    const engine::StateAnimator* playing = animator.Get();
    co_await engine::WaitSeconds(playing != nullptr ? playing->CurrentState(0).length : 0.0f);
  }
  if (engine::UiCanvasGroup* g = group.Get()) g->alpha = 1.0f;
  StartPromptFade(1.0f, buttonPromptFadeTime);
  // Waits on a copy of the handle, since FadeButtonPrompts clears the field when it ends.
  const engine::RoutineHandle promptFade = fadeButtonRoutine;
  co_await promptFade;
  fadeRoutine = engine::RoutineHandle();
}

engine::Routine BossDoorLockUI::HideRoutine() {
  if (engine::StateAnimator* a = animator.Get()) {
    a->Play("Close");
    co_await engine::NextFrame{};
    const engine::StateAnimator* playing = animator.Get();
    const float length = playing != nullptr ? playing->CurrentState(0).length : 0.0f;
    // The prompts fade over the length of "Close", so both end at about the same time. Without an
    // animator the screen goes away with no fade.
    StartPromptFade(0.0f, length);
    co_await engine::WaitSeconds(length);
  }
  bossrush::SendToHudCanvas("IN");
  fadeRoutine = engine::RoutineHandle();
  Object().SetActive(false);
}

void BossDoorLockUI::StartPromptFade(float toAlpha, float time) {
  StopRoutine(fadeButtonRoutine);
  fadeButtonRoutine = StartRoutine(FadeButtonPrompts(toAlpha, time));
}

engine::Routine BossDoorLockUI::FadeButtonPrompts(float toAlpha, float time) {
  if (!buttonPrompts) {
    fadeButtonRoutine = engine::RoutineHandle();
    co_return;
  }
  // Starting from the present alpha lets a fade interrupt another without a jump. From 0.5 to 1
  // over 2 seconds, alpha is 0.75 after one second.
  const float start = buttonPrompts->alpha;
  float elapsed = 0.0f;
  // A time of zero or less skips the loop, so the division is never by zero and the target is set
  // straight away.
  while (elapsed < time) {
    // Fetched anew on each pass, since the group may be destroyed between frames.
    if (engine::UiCanvasGroup* prompts = buttonPrompts.Get()) {
      prompts->alpha = start + (toAlpha - start) * engine::Math::Clamp01(elapsed / time);
    }
    co_await engine::NextFrame{};
    elapsed += engine::Time::Delta();
  }
  // The loop ends without writing its last value, so the exact target is set here.
  if (engine::UiCanvasGroup* prompts = buttonPrompts.Get()) prompts->alpha = toAlpha;
  fadeButtonRoutine = engine::RoutineHandle();
}
