/*
 * Holds one program-wide set of hooks and passes the toolkit's notices and its frozen-camera
 * question on to them.
 */
#include "engine/sprites/ToolkitListeners.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
ToolkitListeners::Hooks& TheHooks() {
  // Built on first use, so it is ready even for code that runs during static initialisation.
  static ToolkitListeners::Hooks hooks;
  return hooks;
}

const bool toolkitListenersRegistered = [] {
  // Both module callbacks drop the hooks, so an Install made before engine start does not last.
  Engine::RegisterModule(EngineModule{"sprites", 110, [] { ToolkitListeners::Clear(); }, [] {
                                        ToolkitListeners::Clear();
                                      }});
  return true;
}();
}  // namespace

void ToolkitListeners::Install(Hooks hooks) { TheHooks() = std::move(hooks); }
void ToolkitListeners::Clear() { TheHooks() = Hooks{}; }

void ToolkitListeners::ColliderUpdated(SceneObject& object) {
  if (TheHooks().colliderUpdated) TheHooks().colliderUpdated(object);
}

void ToolkitListeners::TilemapChunkCreated(SceneObject& grandChild) {
  if (TheHooks().tilemapChunkCreated) TheHooks().tilemapChunkCreated(grandChild);
}

bool ToolkitListeners::IsFrozenCameraRendering() {
  return TheHooks().isFrozenCameraRendering ? TheHooks().isFrozenCameraRendering() : false;
}

}  // namespace engine
