/*
 * Runs two closing screens. BetaEndPrompt waits out a delay, then polls for submit or cancel each
 * frame, plays its sound, fades to black and asks the game manager to return to the main menu.
 * GameCompletionScreen counts the completion when it starts and then shows the percentage and play
 * time taken from the player data.
 */
#include "ui/menus/ClosingScreens.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "input/HeroActions.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveStats.h"
#include "presentation/SimpleSpriteFade.h"

REFLECT_TYPE(BetaEndPrompt, engine::Component) {
  REFLECT_FIELD(delayDuration);
  REFLECT_FIELD(blackFade);
}

REFLECT_TYPE(GameCompletionScreen, engine::Component) {
  REFLECT_FIELD(percentageNumber);
  REFLECT_FIELD(playTimeNumber);
}

// ---- BetaEndPrompt ----

void BetaEndPrompt::OnCreate() { audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>()); }

void BetaEndPrompt::OnStart() { StartRoutine(Delay()); }

engine::Routine BetaEndPrompt::Delay() {
  co_await engine::WaitSeconds(delayDuration);
  canEnd = true;
}

void BetaEndPrompt::OnFrame() {
  if (!canEnd) return;
  const InputHandler* input = InputHandler::Instance;
  const HeroActions* actions = input != nullptr ? input->inputActions.get() : nullptr;
  // Missing input counts as no press; canEnd stays true and the next frame asks again.
  if (actions == nullptr || !(actions->menuSubmit.IsPressed() || actions->menuCancel.IsPressed())) return;
  // Cleared before End starts, because a button held down reads as pressed on the following frames
  // and would start the routine again.
  canEnd = false;
  StartRoutine(End());
}

engine::Routine BetaEndPrompt::End() {
  if (engine::SoundSource* source = audioSource.Get()) source->Play();
  float wait = 0.0f;
  if (SimpleSpriteFade* fade = blackFade.Get()) {
    fade->FadeIn();
    // The menu return waits as long as the fade takes: a fadeDuration of 2 gives two seconds, and
    // no fade gives a wait of zero.
    wait = fade->fadeDuration;
  }
  co_await engine::WaitSeconds(wait);
  // The screen is black with no menu: a failed save must not strand the player here.
  if (GameManager* manager = GameManager::instance()) {
    // The routine is started on the manager and not on this prompt, so it does not depend on the
    // prompt lasting through the return.
    manager->StartRoutine(
        manager->ReturnToMainMenu(GameManager::ReturnToMainMenuSaveModes::SaveAndContinueOnFail, nullptr));
  }
}

// ---- GameCompletionScreen ----

void GameCompletionScreen::OnStart() {
  GameManager* manager = GameManager::instance();
  gm = engine::Ref<GameManager>(manager);
  // Without player data nothing is counted and both fields keep their authored text.
  if (manager == nullptr || manager->playerData == nullptr) return;
  PlayerData& data = *manager->playerData;
  // This changes the player data on every start of the screen, and it comes first so that the
  // stats are built from the data as it stands afterwards.
  data.CountGameCompletion();
  const SaveStats stats(data.maxHealthBase, data.geo, data.mapZone, data.playTime, data.MPReserveMax,
                        data.permadeathMode, data.bossRushMode, data.completionPercentage,
                        data.unlockedCompletionRate);
  if (engine::UiText* percentage = percentageNumber.Get()) percentage->text = stats.GetCompletionPercentage();
  if (engine::UiText* time = playTimeNumber.Get()) time->text = stats.GetPlaytimeHHMMSS();
}
