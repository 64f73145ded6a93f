/*
 * Registers the two test actions and their fields by name, so that machine data in JSON can create
 * them and fill them in.
 */
#include "engine/reflect/Reflect.h"
#include "tests/engine/fsm/FsmTestKit.h"

REFLECT_ACTION_NAMED(fsmtest::Probe, engine::Action, "FsmProbe") {
  // A second name, registered beside FsmProbe for the same action.
  REFLECT_ALIAS("Tests.FsmProbe");
  REFLECT_FIELD(label);
  REFLECT_FIELD(finishOnEnter);
  REFLECT_FIELD(finishAfterFrames);
  REFLECT_FIELD(sendOnEnter);
  REFLECT_FIELD(sendOnFrame);
  REFLECT_FIELD(sendOnExit);
  REFLECT_FIELD(wantPhysics);
  REFLECT_FIELD(wantLate);
}

REFLECT_ACTION_NAMED(fsmtest::ParamBag, engine::Action, "FsmParamBag") {
  REFLECT_FIELD(speed);
  REFLECT_FIELD(count);
  REFLECT_FIELD(flag);
  REFLECT_FIELD(text);
  REFLECT_FIELD(dir);
  REFLECT_FIELD(target);
  REFLECT_FIELD(layers);
  REFLECT_FIELD(done);
  REFLECT_FIELD(where);
  REFLECT_FIELD(plain);
  REFLECT_FIELD(mask);
  REFLECT_FIELD(ticks);
  REFLECT_FIELD(offset);
  REFLECT_FIELD(tint);
}
