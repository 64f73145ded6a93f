/*
 * Keeps a list of listener pointers and passes the sprite toolkit's notices on to them in the
 * order they were added. A module registered during static initialisation runs
 * InstallToolkitHooks, which hands three static functions to the toolkit as its way in. The list
 * is created by the first AddListener, so the functions that read it return early while it does
 * not exist.
 */
#include "foundation/SpriteAnimation/SpriteGlobalEvents.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/sprites/ToolkitListeners.h"

namespace {

// After the sprites module, which clears the hooks when the engine starts.
const bool spriteGlobalEventsRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"SpriteGlobalEvents", 120, &SpriteGlobalEvents::InstallToolkitHooks, nullptr});
  return true;
}();

}  // namespace

void SpriteGlobalEvents::AddListener(IListener* listener) {
  if (!listeners) listeners.emplace();
  // A listener listed twice would get each notice twice, so a repeated add is dropped.
  if (std::find(listeners->begin(), listeners->end(), listener) == listeners->end()) listeners->push_back(listener);
}

void SpriteGlobalEvents::RemoveListener(IListener* listener) {
  if (!listeners) return;
  listeners->erase(std::remove(listeners->begin(), listeners->end(), listener), listeners->end());
}

// The loops index the live list, so a listener may add or remove listeners while called.
void SpriteGlobalEvents::ColliderUpdated(engine::SceneObject& gameObject) {
  if (!listeners) return;
  // The size is read again on each pass, so a listener appended during the call still gets this
  // notice.
  for (size_t i = 0; i < listeners->size(); ++i) (*listeners)[i]->ColliderUpdated(gameObject);
}

void SpriteGlobalEvents::TilemapChunkCreated(engine::SceneObject& grandChild) {
  if (!listeners) return;
  for (size_t i = 0; i < listeners->size(); ++i) (*listeners)[i]->TilemapChunkCreated(grandChild);
}

bool SpriteGlobalEvents::IsFrozenCameraRendering() {
  if (!listeners) return false;
  for (size_t i = 0; i < listeners->size(); ++i) {
    if ((*listeners)[i]->IsFrozenCameraRendering()) return true;
  }
  return false;
}

void SpriteGlobalEvents::InstallToolkitHooks() {
  // The hooks are filled by position, so this order must match the members of Hooks.
  engine::ToolkitListeners::Install(engine::ToolkitListeners::Hooks{
      &SpriteGlobalEvents::ColliderUpdated,
      &SpriteGlobalEvents::TilemapChunkCreated,
      &SpriteGlobalEvents::IsFrozenCameraRendering,
  });
}
