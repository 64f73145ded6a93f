#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "persistence/PlayerData.h"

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
};
