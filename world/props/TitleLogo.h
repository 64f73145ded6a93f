#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StartManager;

// The title logo's animation hands over to the menu when it ends.
class TitleLogo : public engine::Component {
 public:
  engine::Ref<StartManager> startManager;

  // Called by the logo animation's last event.
  void AnimationFinished();
};
