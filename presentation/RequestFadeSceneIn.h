#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "presentation/GlobalEnums.Presentation.h"

// Asks the camera hub's fade machine to fade its scene in, once, after a wait from the scene's
// first frame.
class RequestFadeSceneIn : public engine::Component {
 public:
  // Seconds on the game clock; even 0 waits for the next frame.
  float waitBeforeFade = 0.0f;
  GlobalEnums::CameraFadeInType fadeInSpeed = GlobalEnums::CameraFadeInType::NORMAL;

  void OnStart() override;

 private:
  engine::Routine Request();
};
