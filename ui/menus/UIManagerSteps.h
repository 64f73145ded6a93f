#pragma once

// Small steps shared by the UI manager's source files (the manager is split by menu family):
// handles, the menu input switches, the game manager it works with and the two refusal lines.

#include "engine/core/Ref.h"
#include "flow/GameManager.h"
#include "input/InputHandler.h"
#include "ui/menus/UIManager.h"

namespace uimanager {

inline constexpr const char* EnteringNotImplemented = "Entering from this menu not implemented.";
inline constexpr const char* SwitchingNotImplemented = "Switching between these menus is not implemented.";

template <class T>
engine::Ref<T> RefTo(T* object) {
  return engine::Ref<T>(object);
}

inline InputHandler* MenuInput(const UIManager& ui) {
  if (InputHandler* handler = ui.ih.Get()) return handler;
  return InputHandler::Instance;
}

inline void StopMenuInput(const UIManager& ui) {
  if (InputHandler* handler = MenuInput(ui)) handler->StopUIInput();
}

inline void StartMenuInput(const UIManager& ui) {
  if (InputHandler* handler = MenuInput(ui)) handler->StartUIInput();
}

// The manager's game manager, found once when it was not set.
inline GameManager* Manager(UIManager& ui) {
  if (GameManager* manager = ui.gm.Get()) return manager;
  ui.gm = RefTo(GameManager::UnsafeInstance());
  return ui.gm.Get();
}

}  // namespace uimanager
