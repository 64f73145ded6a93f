#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Scene;
}
class GameManager;
class InputHandler;

// The developer overlay on the game manager's object: frame rate, game and version, input
// state, the last loading time and the target frame rate. The input handler's debug keys flip
// its read-outs when the build's configuration enables debug buttons; nothing is drawn while
// the information read-out is off.
class OnScreenDebugInfo : public engine::Component {
 public:
  engine::Ref<GameManager> gm;
  engine::Ref<InputHandler> ih;

  bool showFPS = false;
  bool showInfo = false;
  bool showInput = false;
  bool showLoadingTime = false;
  bool showTFR = false;

  std::string fps;
  std::string infoString;
  std::string versionNumber;
  // Seconds.
  float frameRate = 0.0f;
  float unloadTime = 0.0f;
  float loadTime = 0.0f;

  // Screen pixels from the top left, set at creation.
  engine::Rect fpsRect;
  engine::Rect infoRect;
  engine::Rect inputRect;
  engine::Rect loadProfilerRect;
  engine::Rect tfrRect;

  void ShowFPS() { showFPS = !showFPS; }
  void ShowGameInfo() { showInfo = !showInfo; }
  void ShowInput() { showInput = !showInput; }
  void ShowLoadingTime() { showLoadingTime = !showLoadingTime; }
  void ShowTargetFrameRate() { showTFR = !showTFR; }

  void RetrieveInfo();
  std::string ReadInput();
  void LevelActivated(engine::Scene* from, engine::Scene* to);
  void OnLevelUnload();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnGui() override;

 private:
  engine::Routine Run();
  engine::Routine UpdateFrameRate();

  int activeChangedToken_ = 0;
  int unloadingToken_ = 0;
  bool unloadingAttached_ = false;
};
