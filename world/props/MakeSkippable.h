#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CinematicPlayer;
class CutsceneHelper;

// Lets the player skip the cinematic or cutscene on its object, at once or after a while.
class MakeSkippable : public engine::Component {
 public:
  enum class SkipType : int32_t { Inactive = 0, Cinematic = 1, Cutscene = 2 };

  float unlockAfterSec = 0.0f;
  engine::Ref<CinematicPlayer> cinematicPlayer;
  engine::Ref<CutsceneHelper> cutsceneHelper;
  SkipType skipType = SkipType::Inactive;

  void UnlockSkip();

 protected:
  void OnCreate() override;
  void OnStart() override;
};
