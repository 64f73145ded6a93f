#pragma once

#include "engine/core/Component.h"

// The save icon in the corner of the screen. It shows while `isShowing` is set; the game manager
// counts the writes in flight and sets and clears the mark.
class CheckpointSprite : public engine::Component {
 public:
  bool isShowing = false;

  void Show() { isShowing = true; }
  void Hide() { isShowing = false; }
};
