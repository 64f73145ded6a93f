/*
 * Checks that events written in scene data reach their listeners at the right frame. Each test
 * writes a room as JSON into its own data folder, loads it additively and steps the clock; a Sink
 * component in the room counts the calls its Heard method receives. The parameterized cases pair a
 * source component with the number of frames until its event fires, and a last test expects a room
 * with an unknown event name to be refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scenes.h"
#include "tests/support/DataFolder.h"
#include "tests/support/TestWorld.h"

namespace sceneevents {

// What the room's events call.
class Sink final : public engine::Component {
 public:
  int heard = 0;
  void Heard() { ++heard; }
};

}  // namespace sceneevents

// Scene data names the type and the method as text, so both have to be registered for the listener
// to resolve.
REFLECT_TYPE(sceneevents::Sink, engine::Component) { REFLECT_METHOD(Heard); }

namespace {

constexpr double Step = 0.25;

struct EventCase {
  const char* name;
  // The component of object "Source"; its event calls Sink.Heard.
  const char* component;
  // Frames of Step after the room's loading frame until the listener has been called.
  int framesToFire;
};

class SceneDataEventsTest : public testsupport::EngineTest {
 protected:
  engine::EngineConfig Config() override {
    // The base settings are kept and just the data folder is replaced, which makes the engine find
    // the room written by LoadRoom.
    engine::EngineConfig config = EngineTest::Config();
    config.dataFolder = data.Path();
    return config;
  }

  // True when the room, with `component` on its object "Source" beside a fade group, was accepted.
  bool LoadRoom(const std::string& component) {
    // The component is spliced in as text and must be one complete JSON object. It follows the
    // fade group on the same object, which the curve cases refer to as "Source".
    data.Write("scenes/Events_Room.json", R"({"objects": [
        {"name": "Sink", "components": [{"type": "sceneevents.Sink"}]},
        {"name": "Source", "components": [{"type": "Tolvane.NestedFadeGroup"}, )" + component + "]}]}");
    engine::Scenes::Load("Events_Room", engine::LoadMode::Additive);
    Frames(1, Step);
    return engine::Scenes::ByName("Events_Room") != nullptr;
  }

  // Requires a loaded room, since the lookups are dereferenced directly; the tests assert LoadRoom
  // first.
  int Heard() { return engine::World::FindByName("Sink")->Get<sceneevents::Sink>()->heard; }

  testsupport::DataFolder data{"scene-events"};
};

class SceneDataEventCaseTest : public SceneDataEventsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(SceneDataEventCaseTest, TheRoomLoadsAndTheListenerIsCalledOnceAtItsMoment) {
  const EventCase& c = GetParam();
  ASSERT_TRUE(LoadRoom(c.component)) << testing::PrintToString(log.Texts());
  // The count must still be 0 before each step. With framesToFire at 0 the loop is skipped, so the
  // call must already have come in the loading frame.
  for (int frame = 0; frame < c.framesToFire; ++frame) {
    EXPECT_EQ(Heard(), 0) << "after " << frame << " frames";
    Frames(1, Step);
  }
  EXPECT_EQ(Heard(), 1);
  // Twelve frames are 3 s, longer than the 2 s of the slowest case, so a repeated call would show
  // up.
  Frames(12, Step);
  EXPECT_EQ(Heard(), 1) << "once";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << testing::PrintToString(log.Texts());
}

constexpr const char* Listener = R"([{"target": {"ref": "Sink"}, "method": "Heard"}])";

// The fields go in without their outer braces, which are added here.
std::string With(const char* type, const std::string& fields) {
  return std::string(R"({"type": ")") + type + R"(", "fields": {)" + fields + "}}";
}

const std::string IsBuildType = With("PerBuildTypeOnEnableResponse", std::string(R"("buildTypes": [0], "OnIsBuildType": )") + Listener);
const std::string NotBuildType = With("PerBuildTypeOnEnableResponse", std::string(R"("buildTypes": [1], "OnNotBuildType": )") + Listener);
// A pass of 1 s after a delay of 1 s.
const std::string CurveStart = With("Tolvane.NestedFadeGroupCurveAnimator",
                                    std::string(R"("group": {"ref": "Source"}, "playOnEnable": true, "duration": 1,
                                        "delayRange": {"Start": 1, "End": 1}, "OnStart": )") + Listener);
// The delay and the pass add up to 2 s, or 8 frames of Step, while OnStart comes after the delay
// alone, at 4.
const std::string CurveStop = With("Tolvane.NestedFadeGroupCurveAnimator",
                                   std::string(R"("group": {"ref": "Source"}, "playOnEnable": true, "duration": 1,
                                       "delayRange": {"Start": 1, "End": 1}, "OnStop": )") + Listener);
// A ramp of 1 s, started when enabled.
const std::string RampStart = With("Tolvane.NestedFadeGroupRamp",
                                   std::string(R"("startOnEnable": true, "duration": 1, "Events": {"OnRampStart": )") + Listener + "}");
// The ramp keeps its events in a nested "Events" object, hence the additional closing brace after
// the listener.
const std::string RampEnd = With("Tolvane.NestedFadeGroupRamp",
                                 std::string(R"("startOnEnable": true, "duration": 1, "Events": {"OnRampEnd": )") + Listener + "}");

// The cases hold raw pointers into the strings above, which live until the program exits. The
// lambda turns the case name into the test name, so names must stay unique and free of
// punctuation.
INSTANTIATE_TEST_SUITE_P(Events, SceneDataEventCaseTest,
                         ::testing::Values(EventCase{"OnIsBuildType", IsBuildType.c_str(), 0},
                                           EventCase{"OnNotBuildType", NotBuildType.c_str(), 0},
                                           EventCase{"CurveOnStart", CurveStart.c_str(), 4},
                                           EventCase{"CurveOnStop", CurveStop.c_str(), 8},
                                           EventCase{"OnRampStart", RampStart.c_str(), 0},
                                           EventCase{"OnRampEnd", RampEnd.c_str(), 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneDataEventsTest, ARampEventOfAnotherNameRefusesTheRoom) {
  EXPECT_FALSE(LoadRoom(With("Tolvane.NestedFadeGroupRamp", std::string(R"("Events": {"OnRampMiddle": )") + Listener + "}")));
  // Exactly one error is expected, and it must name both the field and the unknown event.
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_NE(log.Texts(engine::LogLevel::Error)[0].find(R"("Events" has no event "OnRampMiddle")"), std::string::npos)
      << log.Texts(engine::LogLevel::Error)[0];
}

}  // namespace
