#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "flow/GameManager.h"
#include "input/GlobalEnums.Input.h"
#include "presentation/GlobalEnums.Presentation.h"

// Runs an animated cutscene scene: fades it in after a delay, hands the skip mode to the
// input handler, and leaves for the scene that follows when skipped or told to by an
// animation event.
class CutsceneHelper : public engine::Component, public GameManager::ISkippable {
 public:
  enum class NextScene : int32_t {
    SpecifyScene = 0,
    MainMenu = 1,
    PermaDeathUnlock = 2,
    GameCompletionScreen = 3,
    EndCredits = 4,
    VaVuvaraviUnlock = 5,
    CVReturn = 6,
    MainMenuNoSave = 7,
  };

  float waitBeforeFadeIn = 0.0f;
  GlobalEnums::CameraFadeInType fadeInSpeed = GlobalEnums::CameraFadeInType::NORMAL;
  GlobalEnums::SkipPromptMode skipMode = GlobalEnums::SkipPromptMode::SKIP_PROMPT;
  bool startSkipLocked = false;
  bool resetOnStart = false;
  NextScene nextSceneType = NextScene::SpecifyScene;
  std::string nextScene;
  engine::Ref<GameManager> gm;

  // Fade and leave: broadcast "JUST FADE", wait, then load the next scene.
  engine::Routine Skip() override;
  void UnlockSkip();
  // Animation events and scene data call this to leave at once.
  void LoadNextScene();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Routine StartScene();
  void DoSceneLoad();

  bool registered_ = false;
};
