/*
 * Looks up GlowResponse on the target, calls FadeEnd if there is one, and finishes at once on
 * entry either way.
 */
#include "world/props/GlowResponseEnd.h"

#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "world/props/GlowResponse.h"

REFLECT_ACTION(GlowResponseEnd, engine::Action) { REFLECT_FIELD(target); }

void GlowResponseEnd::Reset() { target = engine::OwnerObject(); }

void GlowResponseEnd::OnEnter() {
  if (GlowResponse* glow = FSMUtility::GetSafe<GlowResponse>(target, *this)) glow->FadeEnd();
  Finish();
}
