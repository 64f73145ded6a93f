/*
 * Finds the text component on its own object at creation and fills in the version at start, doing
 * nothing if the reference is null.
 */
#include "foundation/SetVersionNumber.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiText.h"
#include "persistence/Constants.h"

void SetVersionNumber::OnCreate() {
  if (engine::UiText* text = Object().Get<engine::UiText>()) textUi = engine::Ref<engine::UiText>(text);
}

void SetVersionNumber::OnStart() {
  if (engine::UiText* text = textUi.Get()) text->text = Constants::GAME_VERSION;
}

REFLECT_TYPE(SetVersionNumber, engine::Component) {}
