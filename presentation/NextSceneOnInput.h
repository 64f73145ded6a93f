#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

// A screen that saves on arrival, waits for any button and then leaves for the boss-rush
// hub. Input is ignored until it is unlocked or its block delay has run out.
class NextSceneOnInput : public engine::Component {
 public:
  enum class NextSceneType : int32_t { CVReturn = 0 };

  engine::UiEvent onBeforeSave;
  bool doSaveOnStart = true;
  bool acceptingInput = false;
  float maxInputBlockDelay = 10.0f;
  // Game-clock time from which input counts even without an unlock.
  float inputAcceptTime = 0.0f;
  bool hasSkipped = false;
  NextSceneType nextSceneType = NextSceneType::CVReturn;

  void UnlockSkip() { acceptingInput = true; }
  bool AcceptingInput() const;
  bool ButtonPressed() const;
  void Skip();

 protected:
  void OnStart() override;
  void OnFrame() override;
};
