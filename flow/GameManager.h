#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "flow/GlobalEnums.h"
#include "persistence/PlayerData.h"

class GameConfig;
class GameSettings;
class SceneManager;

// The object that runs the game: the live records, the current scene's settings, and short
// operations on them that state machines and world objects reach by name.
class GameManager : public engine::Component {
 public:
  // The registered game manager. When none is registered (or it was destroyed) the loaded
  // objects are searched and what is found is registered and kept across scene loads; when
  // nothing is found an error is logged and null returned.
  static GameManager* instance();
  // The registered game manager, without a search; null when there is none.
  static GameManager* UnsafeInstance();

  // The live player data: the shared record, bound at creation and replaced by a load.
  std::shared_ptr<PlayerData> playerData;
  // The player's stored settings; the input handler takes this one when it is set.
  std::shared_ptr<GameSettings> gameSettings;
  // The settings component of the active scene; absent between scenes.
  engine::Ref<SceneManager> sm;

  // Generic access on the record this game manager holds; without one, T's zero value (and no
  // write).
  template <class T>
  T GetPlayerDataVariable(std::string_view fieldName) const {
    return playerData != nullptr ? playerData->GetVariable<T>(fieldName) : T{};
  }
  template <class T>
  void SetPlayerDataVariable(std::string_view fieldName, const T& value) {
    if (playerData != nullptr) playerData->SetVariable<T>(fieldName, value);
  }

  // The player data's respawn zone becomes the current scene's map zone (unchanged without one).
  void SetCurrentMapZoneAsRespawn();
  void ActivateTestingCheats();
  void GetAllPowerups();

  void OnCreate() override;
  void OnDestroy() override;

  // Raised when the level is to store its world state (before a transition or a save): the
  // persistent world items write theirs into the scene data.
  engine::Event<> SavePersistentObjects;
  // Raised when the hero dies: semi-persistent items go back to their starting state.
  engine::Event<> ResetSemiPersistentObjects;
  // The scene name without one sub-scene suffix: "_boss_defeated", "_boss" or "_preload",
  // tried in that order without regard to letter case.
  static std::string GetBaseSceneName(std::string_view fullSceneName);

  // Raised before the next scene activates or loads and on the way back to the title: the
  // rooms' personal object pools destroy their instances on it.
  engine::Event<> DestroyPersonalPools;
  // Raises DestroyPersonalPools when it has subscribers.
  void DoDestroyPersonalPools();

  // ---- State of play, scene kinds, skip and pause (what the input handler asks of it) ----
  GlobalEnums::GameState gameState = GlobalEnums::GameState::INACTIVE;
  bool isPaused = false;
  // Freeze moments running; pause does nothing while one runs.
  int timeSlowedCount = 0;
  bool TimeSlowed() const { return timeSlowedCount > 0; }
  // Base name of the active scene, refreshed before every scene test.
  std::string sceneName;
  // The build's configuration asset; not owned, null when none was given.
  GameConfig* gameConfig = nullptr;

  // A sequence a cutscene skip can cut short. It registers while it can be skipped and must
  // deregister before it goes.
  class ISkippable {
   public:
    virtual ~ISkippable() = default;
    virtual engine::Routine Skip() = 0;
  };
  void RegisterSkippable(ISkippable& skippable);
  void DeregisterSkippable(ISkippable& skippable);
  // Starts SkipCutsceneNoMash on this object.
  void SkipCutscene();
  // In CUTSCENE: hides the skip prompt and runs the first registered skippable's Skip to its
  // end, then clears the input handler's skippingCutscene.
  engine::Routine SkipCutsceneNoMash();
  // Pauses in PLAYING, resumes in PAUSED (nothing while time is slowed), then grants the input
  // handler's pause permission again after 0.3 s of real time.
  engine::Routine PauseGameToggle();

  void UpdateSceneName();
  bool IsMenuScene();
  bool IsTitleScreenScene();
  bool IsCinematicScene();
  bool IsNonGameplayScene();
  bool IsGameplayScene();
  bool IsStagTravelScene();

  // In registration order; created on the first registration.
  std::unique_ptr<std::vector<ISkippable*>> skippables;
};
