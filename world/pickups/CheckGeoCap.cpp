/*
 * Compares the number of live geo pieces with a cap chosen by the platform's graphics tier, then
 * reports the result twice: in two stored booleans and as an event. OnEnter runs the check once.
 */
#include "world/pickups/CheckGeoCap.h"

#include <optional>

#include "engine/reflect/Reflect.h"
#include "persistence/Platform.h"
#include "world/pickups/GeoControl.h"

REFLECT_ACTION(CheckGeoCap, engine::Action) {
  REFLECT_FIELD(IsUnderCapEvent);
  REFLECT_FIELD(IsAtCapEvent);
  REFLECT_FIELD(StoreIsUnderCap);
  REFLECT_FIELD(StoreIsAtCap);
  REFLECT_FIELD(EveryFrame);
}

namespace {

// An empty result means no cap, which is also the answer for a tier outside the enum.
std::optional<int> CapForTier(Platform::GraphicsTiers tier) {
  switch (tier) {
    case Platform::GraphicsTiers::VeryLow:
    case Platform::GraphicsTiers::Low: return 100;
    case Platform::GraphicsTiers::Medium: return 300;
    case Platform::GraphicsTiers::High: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

void CheckGeoCap::Reset() {
  IsUnderCapEvent = engine::EventRef();
  IsAtCapEvent = engine::EventRef();
  StoreIsUnderCap = engine::BoolParam();
  StoreIsAtCap = engine::BoolParam();
}

void CheckGeoCap::OnEnter() {
  Check();
  // With EveryFrame the action stays unfinished; the one check on entry is all it does.
  if (!EveryFrame) Finish();
}

void CheckGeoCap::Check() {
  // Without a platform there is no device to cap for.
  const Platform* platform = Platform::Current();
  const std::optional<int> cap = platform != nullptr ? CapForTier(platform->GraphicsTier()) : std::nullopt;
  // The cap itself counts as reached: on the Low tier 99 pieces are under it and 100 are at it.
  const bool atCap = cap.has_value() && GeoControl::ActiveCount() >= *cap;
  // Both results are stored before the event is sent, so whatever reacts to the event reads the
  // new values.
  StoreIsUnderCap.SetValue(!atCap);
  StoreIsAtCap.SetValue(atCap);
  const engine::EventRef& event = atCap ? IsAtCapEvent : IsUnderCapEvent;
  if (!event.IsEmpty()) SendEvent(event);
}
