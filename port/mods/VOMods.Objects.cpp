#include <exception>
#include <string>
#include <vector>

#include "port/mods/VOMods.h"
#include "ui/screens/CharmIconList.h"

void VOMods::RestoreHudObjects() {
  // Each step ignores its own errors, so that the next one still runs.
  try {
    CharmIconList* list = CharmIconList::Instance.Get();
    if (list != nullptr && charmOrig && list->spriteList.size() == charmOrig->size()) {
      for (size_t i = 0; i < charmOrig->size(); ++i) list->spriteList[i] = (*charmOrig)[i];
    }
  } catch (const std::exception&) {
  }
  try {
    RestoreInventory();
  } catch (const std::exception&) {
  }
  charmOrig.reset();
  charmDone = 0;
}
