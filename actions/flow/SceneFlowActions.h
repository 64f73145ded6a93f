#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"
#include "flow/GameManager.h"
#include "foundation/FSMUtility.h"

// ---- Waiting for the game's flow ----
// Each adds a one-shot handler to a notice of the game manager or the hero. The handler outlives
// the state: a notice after the state was left still sends sendEvent to the machine (whatever
// its state is then); a machine destroyed before the notice hears nothing.

class WaitForBossLoad final : public engine::Action {
 public:
  engine::EventRef sendEvent;
  void OnEnter() override;
};

class WaitForFinishedEnteringScene final : public engine::Action {
 public:
  engine::EventRef sendEvent;
  void OnEnter() override;
};

class WaitForSceneLoadFinish final : public engine::Action {
 public:
  engine::EventRef sendEvent;
  void OnEnter() override;
};

class WaitForHeroInPosition final : public engine::Action {
 public:
  engine::EventRef sendEvent;
  // Kept for scene data: a hero already in position always finishes without the event.
  engine::BoolParam skipIfAlreadyPositioned;
  void Reset() override;
  void OnEnter() override;
};

// ---- One-step reads, tests and requests ----

class GetHero final : public engine::Action {
 public:
  engine::ObjectParam storeResult;
  void Reset() override;
  void OnEnter() override;
};

class GetRespawningHero final : public engine::Action {
 public:
  engine::BoolParam variable;
  void Reset() override;
  void OnEnter() override;
};

class SetRespawningHero final : public engine::Action {
 public:
  engine::BoolParam value;
  void OnEnter() override;
};

class CheckCurrentMapZone final : public engine::Action {
 public:
  engine::StringParam mapZone;
  engine::EventRef equalEvent;
  engine::EventRef notEqualEvent;
  void OnEnter() override;
};

class CheckSceneName final : public engine::Action {
 public:
  engine::StringParam sceneName;
  engine::EventRef equalEvent;
  engine::EventRef notEqualEvent;
  void OnEnter() override;
};

class DestroyPersonalPools final : public engine::Action {
 public:
  void OnEnter() override;
};

class ReportGameEnding final : public engine::Action {
 public:
  void OnEnter() override;
};

// Whether dream travel may start in the current scene.
class CheckCanDreamWarpInScene final : public FSMUtility::CheckFsmStateAction {
 public:
  CheckCanDreamWarpInScene();
  bool IsTrue() const override;

 private:
  enum class Rule { NotInBossRush, Never };
  std::map<std::string, Rule, std::less<>> rules_;
};

class BeginSceneTransition final : public engine::Action {
 public:
  engine::StringParam sceneName;
  engine::StringParam entryGateName;
  engine::FloatParam entryDelay;
  engine::EnumParam<GameManager::SceneLoadVisualizations> visualization;
  bool preventCameraFadeOut = false;

  void Reset() override;
  void OnEnter() override;
  // The request entry hands to the manager: the loader never fades the camera out itself, and
  // waits for the fade unless preventCameraFadeOut.
  std::shared_ptr<GameManager::SceneLoadInfo> MakeRequest() const;
};

class CheckGameState final : public engine::Action {
 public:
  engine::EventRef playing;
  engine::EventRef otherwise;
  bool everyFrame = false;

  void OnEnter() override;
  void OnFrame() override;

 private:
  void Check();
};

// Sends one event by the engine's runtime platform.
class SwitchOnPlatform final : public engine::Action {
 public:
  engine::EventRef Standalone;
  engine::EventRef Switch;
  engine::EventRef PS4;
  engine::EventRef XB1;
  engine::EventRef Other;
  void OnEnter() override;
};

// Stores the game clock plus timeDelay: a later state compares the clock with it.
class TimeLimitSet final : public engine::Action {
 public:
  engine::FloatParam timeDelay;
  engine::FloatParam storeValue;
  void OnEnter() override;
};

class TimeLimitCheck final : public engine::Action {
 public:
  engine::FloatParam storedValue;
  engine::EventRef aboveEvent;
  engine::EventRef belowEvent;
  void OnEnter() override;
};

class WaitRandom final : public engine::Action {
 public:
  engine::FloatParam timeMin;
  engine::FloatParam timeMax;
  engine::EventRef finishEvent;
  bool realTime = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  float time_ = 0.0f;
  float startTime_ = 0.0f;
  float timer_ = 0.0f;
};

class RunGarbageCollector final : public engine::Action {
 public:
  engine::EventRef finishEvent;
  void OnEnter() override;
};
