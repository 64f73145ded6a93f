#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"
#include "ui/localisation/Localization/LocalisedFsmString.h"

namespace Tolvane::Localization {

// Writes the text of `Cell` (the LocalisedString forms: "<br>" as line feeds, "!!" for a
// missing key) into `StoreString` on entry, and finishes.
class GetLocalisedString final : public engine::Action {
 public:
  LocalisedFsmString Cell;
  engine::StringParam StoreString;

  void Reset() override;
  void OnEnter() override;
};

}  // namespace Tolvane::Localization
