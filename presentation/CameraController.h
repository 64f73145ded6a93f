#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "presentation/GlobalEnums.Presentation.h"

class CameraTarget;

// The gameplay camera's controller: its mode and the target it follows.
class CameraController : public engine::Component {
 public:
  // PREVIOUS is never stored: handed to SetMode it means "back to the mode before".
  enum class CameraMode : int32_t {
    FROZEN = 0,
    FOLLOWING = 1,
    LOCKED = 2,
    PANNING = 3,
    FADEOUT = 4,
    FADEIN = 5,
    PREVIOUS = 6,
  };

  CameraMode mode = CameraMode::FROZEN;
  CameraMode prevMode = CameraMode::FROZEN;
  engine::Ref<CameraTarget> camTarget;

  // Goes to FROZEN, remembering the mode it leaves; with `freezeTargetAlso` the target stops
  // following too (FREE).
  void FreezeInPlace(bool freezeTargetAlso);
  void SetMode(CameraMode newMode);
  // Freezes (remembering the mode it leaves) and sends the fade kind's event to the camera-fade
  // machine; an unknown kind does nothing.
  void FadeOut(GlobalEnums::CameraFadeType type);
  // Sends "FADE SCENE IN" to the camera-fade machine on the controller's object.
  void FadeSceneIn();
};
