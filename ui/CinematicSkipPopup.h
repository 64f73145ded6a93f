#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The prompt that tells the player a cinematic can be skipped.
class CinematicSkipPopup : public engine::Component {
 public:
  // The routine that shows the prompt, while one runs.
  engine::RoutineHandle showRoutine;
  bool isShowing = false;

  // Stops the show routine and clears the showing mark.
  void Hide();
};
