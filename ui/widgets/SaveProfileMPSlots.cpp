/*
 * Shows a save slot's vessels by activating images up to a count and setting their sprite, from a
 * list gathered at creation or by a call that finds it empty.
 */
#include "ui/widgets/SaveProfileMPSlots.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiImage.h"

REFLECT_TYPE(SaveProfileMPSlots, engine::Component) {
  REFLECT_FIELD(slotsToShow);
  REFLECT_FIELD(mpUnits);
  REFLECT_FIELD(normalSoulOrb);
  REFLECT_FIELD(steelSoulOrb);
  REFLECT_METHOD(CollectUnits);
}

void SaveProfileMPSlots::OnCreate() { CollectUnits(); }

void SaveProfileMPSlots::CollectUnits() {
  mpUnits.clear();
  for (engine::UiImage* image : Object().GetAllInChildren<engine::UiImage>(true)) mpUnits.emplace_back(image);
}

void SaveProfileMPSlots::showMPSlots(int numberToShow, bool steelsoulMode) {
  if (mpUnits.empty()) CollectUnits();
  // Zero goes on to the loop, where no index is below it and so each vessel is turned off.
  if (numberToShow < 0) return;
  slotsToShow = numberToShow;
  const engine::Asset<engine::Sprite>& look = steelsoulMode ? steelSoulOrb : normalSoulOrb;
  for (size_t i = 0; i < mpUnits.size(); ++i) {
    engine::UiImage* unit = mpUnits[i].Get();
    if (unit == nullptr) continue;
    // A count of 2 activates indices 0 and 1; the sprite is set on hidden units too.
    unit->Object().SetActive(static_cast<int>(i) < numberToShow);
    unit->sprite = look;
  }
}
