#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"
#include "persistence/Platform.h"

// On entry compares the current platform's graphics tier t with `CheckValue` v: equal sends
// `EqualEvent`; otherwise `HigherEvent` (t > v) or `LowerEvent` (t < v), then `NotEqualEvent`.
// Finishes at once; an event that is not set sends nothing, and without a platform nothing is sent.
class CheckPlatformGraphicsTier final : public engine::Action {
 public:
  engine::EnumParam<Platform::GraphicsTiers> CheckValue;
  engine::EventRef EqualEvent;
  engine::EventRef HigherEvent;
  engine::EventRef LowerEvent;
  engine::EventRef NotEqualEvent;

  void Reset() override;
  void OnEnter() override;
};
