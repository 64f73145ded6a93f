/*
 * Reset sets the defaults and OnEnter turns the chosen direction into one flag, which it hands to
 * the faders found on the resolved target.
 */
#include "presentation/FadeColorFader.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "presentation/ColorFader.h"

void FadeColorFader::Reset() {
  target = engine::OwnerObject();
  fadeType = FadeType::UP;
  useChildren = true;
}

void FadeColorFader::OnEnter() {
  if (engine::SceneObject* object = target.Resolve(*this)) {
    const bool up = fadeType == FadeType::UP;
    if (useChildren.Value()) {
      for (ColorFader* fader : object->GetAllInChildren<ColorFader>()) fader->Fade(up);
    } else if (ColorFader* fader = object->Get<ColorFader>()) {
      fader->Fade(up);
    }
  }
  // Stands outside the target check, so an unresolved target or one without a fader still ends the
  // action.
  Finish();
}

REFLECT_ENUM(FadeColorFader::FadeType, "FadeColorFader.FadeType") {
  REFLECT_ENUM_VALUE(UP);
  REFLECT_ENUM_VALUE(DOWN);
}

REFLECT_ACTION(FadeColorFader, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(fadeType);
  REFLECT_FIELD(useChildren);
}
