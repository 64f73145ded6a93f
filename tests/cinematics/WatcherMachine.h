#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"

namespace cinematictest {

// A machine whose state is named after the last of `events` it received ("Idle" before any
// and after "RESET"); `variables` is the machine data's variable list.
inline engine::Machine& Watcher(const std::string& name, const std::vector<std::string>& events,
                                const std::string& variables = "[]") {
  engine::Machine& machine = engine::SceneObject::Create(name).AddComponent<engine::Machine>();
  std::string transitions = R"({"event": "RESET", "to": "Idle"})";
  for (const std::string& event : events) {
    transitions += std::string(R"(, {"event": ")") + event + R"(", "to": ")" + event + R"("})";
  }
  std::string states = R"({"name": "Idle", "transitions": [)" + transitions + "]}";
  for (const std::string& event : events) {
    states += R"(, {"name": ")" + event + R"(", "transitions": [)" + transitions + "]}";
  }
  EXPECT_TRUE(machine.LoadFromJson(R"({"name": ")" + name + R"(", "startState": "Idle", "variables": )" + variables +
                                   R"(, "states": [)" + states + "]}"));
  return machine;
}

inline std::string Heard(const engine::Machine& machine) { return std::string(machine.ActiveStateName()); }

}  // namespace cinematictest
