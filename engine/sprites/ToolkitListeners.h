#pragma once

#include <functional>

namespace engine {

class SceneObject;

// The hooks through which the sprite toolkit reports to, and asks, the game. The game
// installs them once; unset hooks do nothing and the frozen-camera question answers false.
// Cleared when the engine starts.
class ToolkitListeners {
 public:
  struct Hooks {
    std::function<void(SceneObject&)> colliderUpdated;
    std::function<void(SceneObject&)> tilemapChunkCreated;
    std::function<bool()> isFrozenCameraRendering;
  };
  static void Install(Hooks hooks);
  static void Clear();

  static void ColliderUpdated(SceneObject& object);
  static void TilemapChunkCreated(SceneObject& grandChild);
  static bool IsFrozenCameraRendering();
};

}  // namespace engine
