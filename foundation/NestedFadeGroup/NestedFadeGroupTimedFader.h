#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "foundation/SharedUtils/MinMaxFloat.h"

namespace Tolvane {

class NestedFadeGroupBase;

// When enabled (or on Fade with manualTrigger), holds `fade` at the start alpha for
// `startDelay` seconds, then fades it to the end alpha over `duration`; with disableOnEnd the
// fader's object is deactivated once the fade time has run out. Scaled time.
class NestedFadeGroupTimedFader : public engine::Component {
 public:
  engine::Ref<NestedFadeGroupBase> fade;
  float startDelay = 0.0f;
  float duration = 0.0f;
  // Start: from, End: to.
  SharedUtils::MinMaxFloat fadeAlpha{0.0f, 1.0f};
  bool manualTrigger = false;
  bool disableOnEnd = false;
  // Scene data lists its listeners under "OnFadeStart".
  engine::UiEvent OnFadeStart;
  float delayLeft = 0.0f;
  float fadeTimeLeft = 0.0f;

  void Fade();
  void StartFade();

 protected:
  void OnEnable() override;
  void OnFrame() override;
};

}  // namespace Tolvane
