/*
 * Shows a save slot's health by switching on the leading images of a list and giving the images
 * one chosen sprite. The list is gathered at creation, and again by showHealth if it is empty.
 */
#include "ui/widgets/SaveProfileHealthBar.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiImage.h"

REFLECT_TYPE(SaveProfileHealthBar, engine::Component) {
  REFLECT_FIELD(buttonsToShow);
  REFLECT_FIELD(healthUnits);
  REFLECT_FIELD(normalHealth);
  REFLECT_FIELD(steelHealth);
  REFLECT_METHOD(CollectUnits);
}

void SaveProfileHealthBar::OnCreate() { CollectUnits(); }

void SaveProfileHealthBar::CollectUnits() {
  // Cleared first, so a repeated call does not list an image twice; units set from scene data are
  // replaced as well.
  healthUnits.clear();
  for (engine::UiImage* image : Object().GetAllInChildren<engine::UiImage>(true)) {
    healthUnits.emplace_back(image);
  }
}

void SaveProfileHealthBar::showHealth(int numberToShow, bool steelsoulMode) {
  if (healthUnits.empty()) CollectUnits();
  // A summary without health (an unfinished record) keeps the last look rather than none.
  if (numberToShow <= 0) return;
  buttonsToShow = numberToShow;
  const engine::Asset<engine::Sprite>& look = steelsoulMode ? steelHealth : normalHealth;
  for (size_t i = 0; i < healthUnits.size(); ++i) {
    engine::UiImage* unit = healthUnits[i].Get();
    if (unit == nullptr) continue;
    // With 5 to show, indices 0 to 4 are active and the rest hidden; a missing unit still uses up
    // its index.
    unit->Object().SetActive(static_cast<int>(i) < numberToShow);
    unit->sprite = look;
  }
}
