#pragma once

#include <string>
#include <string_view>
#include <vector>

// A fixed catalogue of the world's rooms: each scene's asset path, its name and the names of its
// transition gates, in build order. Nothing in the game reads it (the world information asset
// carries what the game consults); it is kept for tools that walk the world's rooms.
class WorldNavigation {
 public:
  struct TransitionItem {
    // The gate object's name in its scene.
    std::string Name;
  };

  struct SceneItem {
    // "Assets/Scenes/" + an optional area folder and "/" + Name + the scene-file extension.
    std::string Path;
    std::string Name;
    std::vector<TransitionItem> Transitions;
  };

  static constexpr std::string_view SceneFileExtension = ".json";

  // All 376 rooms, built in full on first use.
  static const std::vector<SceneItem>& Scenes();
};
