/*
 * SwitchToBetaExit sends each assigned gate to the scene "BetaEnd", changing only targetScene and
 * skipping empty entries.
 */
#include "world/props/BetaGateChanger.h"

#include "engine/reflect/Reflect.h"
#include "flow/TransitionPoint.h"

REFLECT_TYPE(BetaGateChanger, engine::Component) {
  REFLECT_FIELD(gates);
  REFLECT_METHOD(SwitchToBetaExit);
}

void BetaGateChanger::SwitchToBetaExit() {
  for (const engine::Ref<TransitionPoint>& gate : gates) {
    if (TransitionPoint* point = gate.Get()) point->targetScene = "BetaEnd";
  }
}
