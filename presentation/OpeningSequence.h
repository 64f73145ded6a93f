#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/App.h"
#include "flow/GameManager.h"
#include "input/GlobalEnums.Input.h"

namespace engine {
class SceneLoadOp;
}
class ChainSequence;

// Runs the opening cinematics of a new game and loads the hero's scene and the first room
// behind them, so that play begins as soon as they end. Each part may be skipped once it has
// played for the skip charge and, when loading in the background, once both scenes are ready.
class OpeningSequence : public engine::Component, public GameManager::ISkippable {
 public:
  static inline const std::string HeroSceneName = "Ostrel_Pickup";
  static inline const std::string FirstLevelName = "Tutorial_01";
  // Game-clock seconds between the last part and the activation of the hero's scene.
  static constexpr float LastPictureHold = 1.2f;

  engine::Ref<ChainSequence> chainSequence;
  engine::BackgroundLoadingPriority streamingLoadPriority = engine::BackgroundLoadingPriority::Low;
  engine::BackgroundLoadingPriority completedLoadPriority = engine::BackgroundLoadingPriority::High;
  // Unscaled seconds each part must have played before it may be skipped.
  float skipChargeDuration = 1.0f;
  bool isAsync = false;
  bool isLevelReady = false;
  std::shared_ptr<engine::SceneLoadOp> asyncOstrelLoad;
  std::shared_ptr<engine::SceneLoadOp> asyncWorldLoad;
  float skipChargeTimer = 0.0f;

  // Fetched far enough to activate.
  static bool IsLevelReady(const engine::SceneLoadOp* operation);

  engine::Routine Skip() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  engine::Routine StartAsync();
  engine::Routine StartSync();
  void BeginCinematics();
  void OnChangingSequences();
  // Sets the input handler's mode only when it differs.
  static void SetSkipMode(GlobalEnums::SkipPromptMode mode);
  GlobalEnums::SkipPromptMode WantedSkipMode(bool levelReady) const;
  // A scene that cannot load ends the sequence as a skip would, instead of holding the last
  // picture for good.
  void Abandon();
  // The first room has loaded: begin it. Runs from the load's notice, after this component has
  // gone with the opening scene.
  static void CompleteWorldLoad(engine::Ref<GameManager> manager, bool restorePriority);

  engine::Ref<ChainSequence> subscribedChain_;
  engine::Event<>::Token transitionToken_ = -1;
  engine::Ref<GameManager> gm_;
  bool registered_ = false;
};
