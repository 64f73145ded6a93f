#pragma once

#include <string>

#include "engine/fsm/Param.h"
#include "ui/localisation/Localization/LocalisedString.h"

namespace Tolvane::Localization {

// A LocalisedString whose sheet and key are string parameters of a state machine, so that
// machine data can bind them to variables.
class LocalisedFsmString {
 public:
  engine::StringParam Sheet;
  engine::StringParam Key;

  // The two parameters' current values.
  LocalisedString ToLocalisedString() const { return LocalisedString(Sheet.Value(), Key.Value()); }
  operator LocalisedString() const { return ToLocalisedString(); }  // NOLINT: converts like the value type
  std::string ToString() const { return ToLocalisedString().ToString(true); }
  operator std::string() const { return ToString(); }  // NOLINT: converts like a text
};

}  // namespace Tolvane::Localization
