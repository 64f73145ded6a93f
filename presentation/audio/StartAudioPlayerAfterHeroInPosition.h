#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Starts its object's source once the hero exists and stands in position, checked once a frame
// from the frame after the scene starts.
class StartAudioPlayerAfterHeroInPosition : public engine::Component {
 protected:
  void OnStart() override;

 private:
  engine::Routine WaitForHero();
};
