/*
 * Registers the sheet and key parameters with reflection by field name.
 */
#include "ui/localisation/Localization/LocalisedFsmString.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(Tolvane::Localization::LocalisedFsmString) {
  REFLECT_FIELD(Sheet);
  REFLECT_FIELD(Key);
}
