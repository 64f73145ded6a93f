/*
 * Sets the active state of up to two objects once, at start, from the first entry that matches the
 * current language. Later language changes are not followed here.
 */
#include "ui/localisation/ActivatePerLanguage.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "ui/localisation/Localization/Language.h"

REFLECT_RECORD_NAMED(ActivatePerLanguage::LangBoolPair, "ActivatePerLanguage.LangBoolPair") {
  REFLECT_FIELD(language);
  REFLECT_FIELD(activate);
}

REFLECT_TYPE(ActivatePerLanguage, engine::Component) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(alt);
  REFLECT_FIELD(languages);
  REFLECT_FIELD(defaultActivation);
}

void ActivatePerLanguage::OnStart() {
  const auto current = Tolvane::Localization::Language::CurrentLanguage();
  for (const LangBoolPair& pair : languages) {
    if (pair.language != current) continue;
    if (engine::SceneObject* shown = target.Get()) shown->SetActive(pair.activate);
    if (engine::SceneObject* other = alt.Get()) other->SetActive(!pair.activate);
    // The first match wins, so a duplicate entry further down has no effect.
    return;
  }
  // Without a matching entry only the target is set; alt keeps the state it had.
  if (engine::SceneObject* shown = target.Get()) shown->SetActive(defaultActivation);
}
