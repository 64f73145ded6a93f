#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/physics/Body2D.h"
#include "tests/support/TestWorld.h"

namespace actionstest {

// A fresh engine (frames and physics steps of 0.02 s, one step per frame) and a flier: an
// object with a weightless dynamic body of mass 1 and a machine to put actions in.
class ActionsTest : public testsupport::EngineTest {
 protected:
  engine::SceneObject& Flier(const std::string& name = "Enemy_1", bool withBody = true) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    if (withBody) {
      auto& body = o.AddComponent<engine::Body2D>();
      body.SetGravityScale(0.0f);
    }
    return o;
  }
  static engine::Machine& MachineOn(engine::SceneObject& o) { return o.AddComponent<engine::Machine>(); }
  static engine::Body2D& BodyOf(engine::SceneObject& o) { return *o.Get<engine::Body2D>(); }
};

}  // namespace actionstest
