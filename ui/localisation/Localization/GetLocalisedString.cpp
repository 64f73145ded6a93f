/*
 * Copies the text of `Cell` into `StoreString` on entry and finishes in the same call; Reset gives
 * both parameters fresh values.
 */
#include "ui/localisation/Localization/GetLocalisedString.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(Tolvane::Localization::GetLocalisedString, engine::Action) {
  REFLECT_FIELD(Cell);
  REFLECT_FIELD(StoreString);
}

namespace Tolvane::Localization {

void GetLocalisedString::Reset() {
  Cell = LocalisedFsmString();
  StoreString = engine::StringParam();
}

void GetLocalisedString::OnEnter() {
  StoreString.SetValue(Cell.ToString());
  Finish();
}

}  // namespace Tolvane::Localization
