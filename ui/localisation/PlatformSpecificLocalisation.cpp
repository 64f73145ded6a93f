/*
 * Finds the entry for the running platform and copies its sheet and key into the
 * AutoLocalizeTextUI and SetTextGameText on the same object. This happens once, in OnCreate;
 * without a matching entry both keep their authored values.
 */
#include "ui/localisation/PlatformSpecificLocalisation.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/reflect/Reflect.h"
#include "ui/localisation/AutoLocalizeTextUI.h"
#include "ui/localisation/SetTextGameText.h"

REFLECT_RECORD_NAMED(PlatformSpecificLocalisation::PlatformKey, "PlatformSpecificLocalisation.PlatformKey") {
  REFLECT_FIELD(platform);
  REFLECT_FIELD(sheetTitle);
  REFLECT_FIELD(textKey);
}

REFLECT_TYPE(PlatformSpecificLocalisation, engine::Component) { REFLECT_FIELD(platformKeys); }

void PlatformSpecificLocalisation::OnCreate() {
  AutoLocalizeTextUI* autoText = Object().Get<AutoLocalizeTextUI>();
  SetTextGameText* gameText = Object().Get<SetTextGameText>();
  if (autoText == nullptr && gameText == nullptr) return;
  const engine::PlatformId running = engine::App::Platform();
  for (const PlatformKey& key : platformKeys) {
    if (key.platform != running) continue;
    if (autoText != nullptr) {
      autoText->sheetTitle = key.sheetTitle;
      autoText->textKey = key.textKey;
      // Components are created and enabled one after another in their object's order: a text
      // component placed before this one has already shown the generic key.
      if (autoText->IsActiveAndEnabled()) autoText->RefreshTextFromLocalization();
    }
    if (gameText != nullptr) {
      // No refresh is needed here: SetTextGameText first reads these names in its OnStart, which
      // comes after creation.
      gameText->sheetName = key.sheetTitle;
      gameText->convName = key.textKey;
    }
    // The first entry for the platform wins, and later duplicates are not looked at.
    return;
  }
}
