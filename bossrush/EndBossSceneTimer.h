#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Ends the running boss scene `delay` seconds after it is enabled; disabled before then, it
// ends nothing.
class EndBossSceneTimer : public engine::Component {
 public:
  float delay = 10.0f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Timer();
};
