#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class StateAnimator;
}
class CutsceneHelper;

// Starts the credits animation and decides what its stop marker does: the menu credits leave
// through their cutscene helper, the end credits go on to the thanks.
class CreditsHelper : public engine::Component {
 public:
  enum class CreditsType : int32_t { EndCredits = 0, MenuCredits = 1 };

  // Seconds (game clock) the end credits wait before they roll.
  static constexpr float EndCreditsDelay = 4.0f;

  CreditsType creditsType = CreditsType::EndCredits;
  engine::Ref<engine::StateAnimator> creditsAnimator;
  engine::Ref<CutsceneHelper> cutSceneHelper;

  // Animation events.
  void BeginCredits();
  void ShouldStopHere();

 protected:
  void OnStart() override;
};
