/*
 * Writes the text that Language::Get returns for keyValue to the WorldText on the same object,
 * starting from OnCreate.
 */
#include "ui/localisation/Localization/LocalizedText.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/WorldText.h"
#include "ui/localisation/Localization/Language.h"

REFLECT_TYPE(Tolvane::Localization::LocalizedText, engine::Component) {
  REFLECT_FIELD(keyValue);
  REFLECT_METHOD(LocalizeText);
}

namespace Tolvane::Localization {

void LocalizedText::OnCreate() { LocalizeText(); }

void LocalizedText::LocalizeText() {
  // An empty key is logged and the authored text stays, while a missing WorldText is passed over
  // without a message.
  if (keyValue.empty()) {
    engine::Log::Error("LocalizedText on \"" + Object().name + "\" has no key value: set keyValue", &Object());
    return;
  }
  if (auto* label = Object().Get<engine::WorldText>()) label->text = Language::Get(keyValue);
}

}  // namespace Tolvane::Localization
