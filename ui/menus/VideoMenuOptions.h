#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MenuScreen;
class MenuSelectable;

// The navigation of the video page: the frame-cap row joins it only where the configuration
// offers a frame cap.
class VideoMenuOptions : public engine::Component {
 public:
  engine::Ref<MenuScreen> videoMenuScreen;
  engine::Ref<MenuSelectable> vsyncOption;
  engine::Ref<MenuSelectable> frameCapOption;
  engine::Ref<MenuSelectable> screenScaleOption;
  engine::Ref<MenuSelectable> resetButton;
  engine::Ref<MenuSelectable> applyButton;

  void ConfigureNavigation();
};
