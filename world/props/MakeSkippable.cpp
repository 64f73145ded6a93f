/*
 * Finds a cinematic player or cutscene helper on its own object and unlocks skipping on it, at
 * start or after a delay. OnCreate settles the skip type that OnStart and UnlockSkip rely on, so
 * it has to run before them.
 */
#include "world/props/MakeSkippable.h"

#include "engine/core/Calls.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "presentation/CinematicPlayer.h"
#include "presentation/CutsceneHelper.h"

REFLECT_ENUM(MakeSkippable::SkipType, "MakeSkippable.SkipType") {
  REFLECT_ENUM_VALUE(Inactive);
  REFLECT_ENUM_VALUE(Cinematic);
  REFLECT_ENUM_VALUE(Cutscene);
}

REFLECT_TYPE(MakeSkippable, engine::Component) {
  REFLECT_FIELD(unlockAfterSec);
  REFLECT_FIELD_NOSAVE(cinematicPlayer);
  REFLECT_FIELD_NOSAVE(cutsceneHelper);
  REFLECT_FIELD_NOSAVE(skipType);
  // Registered under the name that OnStart hands to the delayed call; rename both together.
  REFLECT_METHOD(UnlockSkip);
}

void MakeSkippable::OnCreate() {
  cinematicPlayer = engine::Ref<CinematicPlayer>(Object().Get<CinematicPlayer>());
  cutsceneHelper = engine::Ref<CutsceneHelper>(Object().Get<CutsceneHelper>());
  // The cinematic player wins when the object carries both components.
  if (cinematicPlayer) {
    skipType = SkipType::Cinematic;
  } else if (cutsceneHelper) {
    skipType = SkipType::Cutscene;
  } else {
    skipType = SkipType::Inactive;
    engine::Log::Error("MakeSkippable requires a Cinematic Player or Cutscene Helper component.", &Object());
  }
}

void MakeSkippable::OnStart() {
  if (skipType == SkipType::Inactive) return;
  // Zero or a negative delay unlocks within OnStart; 2.5 schedules the call for 2.5 seconds later.
  if (unlockAfterSec <= 0.0f) {
    UnlockSkip();
  } else {
    engine::CallLater(*this, "UnlockSkip", unlockAfterSec);
  }
}

void MakeSkippable::UnlockSkip() {
  switch (skipType) {
    case SkipType::Cutscene:
      // Looked up again at the time of the call, since the component may have gone during the
      // delay; that case is logged.
      if (CutsceneHelper* helper = cutsceneHelper.Get()) {
        helper->UnlockSkip();
      } else {
        engine::Log::Error("MakeSkippable - Cutscene Helper is null", &Object());
      }
      break;
    case SkipType::Cinematic:
      if (CinematicPlayer* player = cinematicPlayer.Get()) {
        player->UnlockSkip();
      } else {
        engine::Log::Error("MakeSkippable - Cinematic Player is null", &Object());
      }
      break;
    // Reached when UnlockSkip is called from elsewhere on an object with neither component;
    // nothing happens, as OnCreate has already logged it.
    case SkipType::Inactive:
      break;
  }
}
