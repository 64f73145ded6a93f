#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"
#include "ui/localisation/LocalisationHelper.h"

// Stores a sheet text with "<br>" as line feeds and the font's missing characters replaced,
// and finishes.
class GetLanguageStringProcessed final : public engine::Action {
 public:
  engine::StringParam sheetName;
  engine::StringParam convName;
  engine::StringParam storeValue;
  engine::EnumParam<LocalisationHelper::FontSource> fontSource;

  void Reset() override;
  void OnEnter() override;
};
