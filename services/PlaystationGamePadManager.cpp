/*
 * Passes the component's start and frame events on to the shared static pad list; it holds no pads
 * itself.
 */
#include "services/PlaystationGamePadManager.h"

#include "engine/reflect/Reflect.h"
#include "services/GamePad.h"

REFLECT_TYPE(Tolvane::PS5::PlaystationGamePadManager, engine::Component) {}

namespace Tolvane::PS5 {

// Iterates by reference so that setup changes the shared pads and not copies.
void PlaystationGamePadManager::OnStart() {
  for (GamePad& pad : GamePad::gamePads) pad.InitGamepad();
}

void PlaystationGamePadManager::OnFrame() {
  for (GamePad& pad : GamePad::gamePads) pad.Update();
}

}  // namespace Tolvane::PS5
