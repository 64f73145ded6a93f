#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"
#include "persistence/Platform.h"

// Points the first menu glyph at or below `target` at a menu action and redraws it.
class SetMenuButtonIconAction final : public engine::Action {
 public:
  engine::ObjectParam target;
  engine::EnumParam<Platform::MenuActions> menuAction;

  void Reset() override;
  void OnEnter() override;
};
