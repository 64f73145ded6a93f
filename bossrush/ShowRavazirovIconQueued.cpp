/*
 * Passes the delay to the icon's queued announcement and finishes in the same call, without
 * waiting for the display.
 */
#include "bossrush/ShowRavazirovIconQueued.h"

#include "bossrush/RavazirovIcon.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(ShowRavazirovIconQueued, engine::Action) { REFLECT_FIELD(delay); }

void ShowRavazirovIconQueued::Reset() { delay = engine::FloatParam(); }

void ShowRavazirovIconQueued::OnEnter() {
  RavazirovIcon::ShowIconQueued(delay.Value());
  Finish();
}
