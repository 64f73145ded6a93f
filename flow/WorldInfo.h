#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

// Every scene of the world with its gates and zone tags. The game manager looks scenes up in it
// to tell whether a transition crosses into another zone.
class WorldInfo : public engine::Object {
 public:
  // Bit k for the k-th tag after None; stored in scene data as numbers.
  enum class ZoneTags : int32_t {
    None = 0,
    Room = 1,
    Crossroads = 2,
    Ruins = 4,
    Fungus1 = 8,
    Fungus2 = 16,
    Fungus3 = 32,
    Cliffs = 64,
    RestingGrounds = 128,
    Mines = 256,
    Zodivove = 512,
    Zodivove_East = 1024,
    Abyss = 2048,
    Waterways = 4096,
    White_Palace = 8192,
    Hive = 16384,
    Zavir = 32768,
    Dream = 65536,
    Tutorial = 131072,
    SpecialA = 262144,
    SpecialB = 524288,
  };

  struct TransitionInfo {
    std::string DoorName;
    std::string DestinationSceneName;
    std::string DestinationDoorName;
  };

  struct SceneInfo {
    std::string SceneName;
    std::vector<TransitionInfo> Transitions;
    // A bit set of ZoneTags.
    int32_t ZoneTags = 0;
  };

  std::vector<SceneInfo> Scenes;

  static constexpr std::array<std::string_view, 20> NonGameplaySceneName = {
      "Pre_Menu_Intro",  "Menu_Title",         "BetaEnd",           "Ostrel_Pickup",
      "Opening_Sequence", "Prologue_Excerpt",  "Intro_Cutscene_Prologue", "Intro_Cutscene",
      "Cinematic_Stag_travel", "Cinematic_Ending_A", "Cinematic_Ending_B", "Cinematic_Ending_C",
      "End_Credits",     "Cinematic_VaVuvaravi", "Menu_Credits",   "End_Game_Completion",
      "PermaDeath",      "PermaDeath_Unlock",  "Cinematic_Ending_D", "Cinematic_Ending_E",
  };

  // The first entry whose name equals `sceneName` ignoring letter case; null when none.
  const SceneInfo* GetSceneInfo(std::string_view sceneName) const;
  // False for the listed non-gameplay names (exact) and for sub-scene names ending in
  // "_boss_defeated", "_boss" or "_preload" (any letter case).
  static bool NameLooksLikeGameplayScene(std::string_view sceneName);
};
