#pragma once

#include <optional>
#include <vector>

namespace engine {
class SceneObject;
}

// The outside listeners of the sprite toolkit: the toolkit's sprites, tile maps and camera
// report to them and ask them through engine::ToolkitListeners, which this registry takes
// over whenever the engine starts. Listeners are not owned: remove one before it dies.
// Main thread only.
class SpriteGlobalEvents {
 public:
  class IListener {
   public:
    virtual ~IListener() = default;
    virtual void ColliderUpdated(engine::SceneObject& gameObject) = 0;
    virtual void TilemapChunkCreated(engine::SceneObject& grandChild) = 0;
    virtual bool IsFrozenCameraRendering() = 0;
  };

  // Appends unless already listed.
  static void AddListener(IListener* listener);
  static void RemoveListener(IListener* listener);

  static void ColliderUpdated(engine::SceneObject& gameObject);
  static void TilemapChunkCreated(engine::SceneObject& grandChild);
  // True at the first listener that answers true; later ones are not asked.
  static bool IsFrozenCameraRendering();

  // Routes the toolkit's notices here; done by the engine start.
  static void InstallToolkitHooks();

 private:
  static inline std::optional<std::vector<IListener*>> listeners;
};
