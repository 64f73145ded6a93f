// Faults of the machine runtime found by driving it hard, one row each: each failed before
// its mend (the machine stopped taking events), and must keep passing.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/fsm/FsmTestKit.h"

namespace {

using engine::LogLevel;
using engine::Machine;
using engine::SceneObject;
using engine::State;
using fsmtest::AddProbe;
using V = std::vector<std::string>;

// Throws from the one step it is told to, every time that step runs.
class Thrower : public engine::Action {
 public:
  std::string step;
  void OnPreprocess() override { Maybe("OnPreprocess"); }
  void OnWake() override { Maybe("OnWake"); }
  void OnEnter() override { Maybe("OnEnter"); }
  void OnFrame() override { Maybe("OnFrame"); }
  void OnExit() override { Maybe("OnExit"); }

 private:
  void Maybe(const char* now) {
    if (step == now) throw std::runtime_error("broken " + step);
  }
};

struct ThrowCase {
  const char* step;
  const char* state;  // where the thrower sits
};

class MachineFaultsTest : public fsmtest::FsmTest, public ::testing::WithParamInterface<ThrowCase> {};

// A thrower in A (or in B) of A -GO-> B -BACK-> A; after the throw the machine still
// switches on every event, and the log names the machine, the state and the step.
TEST_P(MachineFaultsTest, AnActionThrowingInAStepLeavesTheMachineTakingEvents) {
  const ThrowCase& c = GetParam();
  SceneObject& o = Inactive("Guard");
  auto& m = o.AddComponent<Machine>();
  State& a = m.AddState("A");
  State& b = m.AddState("B");
  a.AddTransition("GO", "B");
  b.AddTransition("BACK", "A");
  State& home = std::string(c.state) == "A" ? a : b;
  home.Add<Thrower>().step = c.step;
  AddProbe(home, "after");  // the action behind the thrower still runs
  AddProbe(std::string(c.state) == "A" ? b : a, "other");
  o.SetActive(true);
  Frames(2);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    m.SendEvent("GO");
    EXPECT_EQ(m.ActiveStateName(), "B");
    Frames(1);
    m.SendEvent("BACK");
    EXPECT_EQ(m.ActiveStateName(), "A");
    Frames(1);
  }
  const std::string line = std::string("Action in state \"") + c.state +
                           "\" of machine \"FSM\" on \"Guard\" threw in " + c.step + ": broken " + c.step;
  EXPECT_TRUE(log.Contains(LogLevel::Exception, line)) << line;
  // The probe behind the thrower got its entries in every round.
  const V journal = fsmtest::Journal();
  EXPECT_GE(std::count(journal.begin(), journal.end(), "after.Enter"), 2);
}

INSTANTIATE_TEST_SUITE_P(Steps, MachineFaultsTest,
                         ::testing::Values(ThrowCase{"OnEnter", "B"}, ThrowCase{"OnEnter", "A"},
                                           ThrowCase{"OnExit", "A"}, ThrowCase{"OnFrame", "A"},
                                           ThrowCase{"OnWake", "B"}, ThrowCase{"OnPreprocess", "A"}),
                         [](const auto& info) { return std::string(info.param.step) + "In" + info.param.state; });

}  // namespace
