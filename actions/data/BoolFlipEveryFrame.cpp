/*
 * Inverts a bool variable on entry and, with `everyFrame`, again on each later frame; otherwise it
 * finishes after the first flip.
 */
#include "actions/data/BoolFlipEveryFrame.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(BoolFlipEveryFrame, engine::Action) {
  REFLECT_FIELD(boolVariable);
  REFLECT_FIELD(everyFrame);
}

void BoolFlipEveryFrame::OnEnter() {
  boolVariable.SetValue(!boolVariable.Value());
  if (!everyFrame) Finish();
}

void BoolFlipEveryFrame::OnFrame() { boolVariable.SetValue(!boolVariable.Value()); }
