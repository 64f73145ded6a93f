/*
 * Compares two graphics tiers by their enum numbers, so the result depends on the order of the
 * tiers' values, and sends the matching events. Reset clears the four events and sets the compared
 * tier to VeryLow.
 */
#include "persistence/CheckPlatformGraphicsTier.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(CheckPlatformGraphicsTier, engine::Action) {
  REFLECT_FIELD(CheckValue);
  REFLECT_FIELD(EqualEvent);
  REFLECT_FIELD(HigherEvent);
  REFLECT_FIELD(LowerEvent);
  REFLECT_FIELD(NotEqualEvent);
}

void CheckPlatformGraphicsTier::Reset() {
  CheckValue = engine::EnumParam<Platform::GraphicsTiers>(Platform::GraphicsTiers::VeryLow);
  EqualEvent = engine::EventRef();
  HigherEvent = engine::EventRef();
  LowerEvent = engine::EventRef();
  NotEqualEvent = engine::EventRef();
}

void CheckPlatformGraphicsTier::OnEnter() {
  if (Platform* platform = Platform::Current()) {
    const auto t = static_cast<int>(platform->GraphicsTier());
    const auto v = static_cast<int>(CheckValue.Value());
    if (t == v) {
      if (!EqualEvent.IsEmpty()) SendEvent(EqualEvent);
    } else {
      const engine::EventRef& side = t > v ? HigherEvent : LowerEvent;
      if (!side.IsEmpty()) SendEvent(side);
      if (!NotEqualEvent.IsEmpty()) SendEvent(NotEqualEvent);
    }
  }
  // Placed outside the platform test, so the action also finishes when there is no platform.
  Finish();
}
