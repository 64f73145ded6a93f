/*
 * Drives a cutscene scene from fade-in to the load of the next scene. StartScene registers the
 * object as skippable, sets the skip mode, waits and then sends the fade-in event to the camera
 * fade machine. The scene is left through LoadNextScene, which cuts at once, or through Skip,
 * which fades and waits first; both end in DoSceneLoad, where nextSceneType picks the destination.
 */
#include "presentation/CutsceneHelper.h"

#include <memory>

#include "engine/fsm/EventId.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"

using GlobalEnums::CameraFadeInType;
using GlobalEnums::SkipPromptMode;

namespace {

// Without cameras or a fade machine the event is dropped and the cutscene carries on.
void SendCameraFade(const char* eventName) {
  GameCameras* cams = GameCameras::instance();
  if (engine::Machine* fade = cams != nullptr ? cams->cameraFadeFSM.Get() : nullptr) fade->SendEvent(eventName);
}

void SetInputSkipMode(SkipPromptMode mode) {
  if (InputHandler* input = InputHandler::Instance) input->SetSkipMode(mode);
}

}  // namespace

REFLECT_ENUM(CutsceneHelper::NextScene, "CutsceneHelper.NextScene") {
  REFLECT_ENUM_VALUE(SpecifyScene);
  REFLECT_ENUM_VALUE(MainMenu);
  REFLECT_ENUM_VALUE(PermaDeathUnlock);
  REFLECT_ENUM_VALUE(GameCompletionScreen);
  REFLECT_ENUM_VALUE(EndCredits);
  REFLECT_ENUM_VALUE(VaVuvaraviUnlock);
  REFLECT_ENUM_VALUE(CVReturn);
  REFLECT_ENUM_VALUE(MainMenuNoSave);
}

REFLECT_TYPE(CutsceneHelper, engine::Component) {
  REFLECT_FIELD(waitBeforeFadeIn);
  REFLECT_FIELD(fadeInSpeed);
  REFLECT_FIELD(skipMode);
  REFLECT_FIELD(startSkipLocked);
  REFLECT_FIELD(resetOnStart);
  REFLECT_FIELD(nextSceneType);
  REFLECT_FIELD(nextScene);
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_METHOD(UnlockSkip);
  REFLECT_METHOD(LoadNextScene);
  REFLECT_METHOD(Skip);
}

void CutsceneHelper::OnStart() { StartRoutine(StartScene()); }

void CutsceneHelper::OnDestroy() {
  // The object can be destroyed without having registered, for instance when there was no game
  // manager at start; only a registration that took place is undone.
  if (!registered_) return;
  if (GameManager* manager = gm.Get()) manager->DeregisterSkippable(this);
  registered_ = false;
}

engine::Routine CutsceneHelper::StartScene() {
  gm = engine::Ref<GameManager>(GameManager::instance());
  if (GameManager* manager = gm.Get(); manager != nullptr && !registered_) {
    manager->RegisterSkippable(this);
    registered_ = true;
  }
  if (resetOnStart) {
    if (InputHandler* input = InputHandler::Instance) input->skippingCutscene = false;
  }
  // Set before the wait, so the skip rule already holds while the fade-in is pending. A locked
  // start stays unskippable until UnlockSkip hands over skipMode.
  SetInputSkipMode(startSkipLocked ? SkipPromptMode::NOT_SKIPPABLE : skipMode);
  if (GameCameras* cams = GameCameras::instance()) cams->DisableHUDCamIfAllowed();
  co_await engine::WaitSeconds(waitBeforeFadeIn);
  switch (fadeInSpeed) {
    case CameraFadeInType::NORMAL: SendCameraFade("FADE SCENE IN"); break;
    case CameraFadeInType::INSTANT: SendCameraFade("FADE SCENE IN INSTANT"); break;
    case CameraFadeInType::SLOW: SendCameraFade("FADE SCENE IN SLOWLY"); break;
  }
}

void CutsceneHelper::UnlockSkip() { SetInputSkipMode(skipMode); }

void CutsceneHelper::LoadNextScene() {
  // Sent ahead of the load so that the fade machine has its event before the scene change begins.
  SendCameraFade("FADE INSTANT");
  DoSceneLoad();
}

engine::Routine CutsceneHelper::Skip() {
  // The game manager hosts this routine: the cutscene may be gone when it resumes.
  const engine::Ref<CutsceneHelper> self(this);
  engine::Machine::Broadcast(engine::EventId::GetOrCreate("JUST FADE"));
  co_await engine::WaitSeconds(0.5);
  co_await engine::WaitEndOfFrame{};
  co_await engine::WaitEndOfFrame{};
  // Looked up again after the waits; if the cutscene has been destroyed meanwhile, no scene is
  // loaded from here.
  if (CutsceneHelper* helper = self.Get()) helper->DoSceneLoad();
}

void CutsceneHelper::DoSceneLoad() {
  // StartScene fills gm, so a load asked for before that falls back to the global instance.
  GameManager* manager = gm ? gm.Get() : GameManager::instance();
  if (manager == nullptr) return;
  using Modes = GameManager::ReturnToMainMenuSaveModes;
  // The nextScene field is read only for SpecifyScene and CVReturn; the other cases ignore it.
  switch (nextSceneType) {
    case NextScene::SpecifyScene: manager->LoadScene(nextScene); break;
    case NextScene::MainMenu:
      // Run on the manager, so the routine's life is not tied to this cutscene, which the scene
      // change may remove.
      manager->StartRoutine(manager->ReturnToMainMenu(Modes::SaveAndContinueOnFail, nullptr));
      break;
    case NextScene::PermaDeathUnlock: manager->LoadPermadeathUnlockScene(); break;
    case NextScene::GameCompletionScreen: manager->LoadScene("End_Game_Completion"); break;
    case NextScene::EndCredits: manager->LoadScene("End_Credits"); break;
    case NextScene::VaVuvaraviUnlock: manager->LoadVeVuzozidScene(); break;
    case NextScene::CVReturn: {
      auto info = std::make_shared<GameManager::SceneLoadInfo>();
      info->SceneName = nextScene;
      // The gate comes from the player data, as the scene to return to can be entered by different
      // gates.
      info->EntryGateName = manager->playerData != nullptr ? manager->playerData->GetString("bossReturnEntryGate") : "";
      info->EntryDelay = 0.0f;
      info->Visualization = GameManager::SceneLoadVisualizations::Dream;
      // Both ways into this method have already sent a fade of their own, so the transition is
      // told neither to fade out nor to wait for a fade.
      info->PreventCameraFadeOut = true;
      info->WaitForSceneTransitionCameraFade = false;
      manager->BeginSceneTransition(info);
      break;
    }
    case NextScene::MainMenuNoSave:
      manager->StartRoutine(manager->ReturnToMainMenu(Modes::DontSave, nullptr));
      break;
  }
}
