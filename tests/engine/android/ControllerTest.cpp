/*
 * Feeds pad changes into the controller helper and follows them along two paths: the getters,
 * which answer at once, and a message to a named scene object, which arrives at the next frame.
 * The message is sent once start has succeeded, while the change counter also moves before that.
 */
#include "engine/android/VOController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/JavaBridge.h"
#include "engine/reflect/Reflect.h"
#include "tests/engine/android/AndroidTest.h"

namespace androidtest {

// Stands in for the port's controller service object.
class PadListener final : public engine::Component {
 public:
  // The view is copied into a string, so the list stays valid after the sender's text is gone.
  void OnControllerChanged(std::string_view text) { heard.emplace_back(text); }
  std::vector<std::string> heard;
};

}  // namespace androidtest

// Nothing here calls OnControllerChanged directly, so this registration is what lets the message
// find it by name.
REFLECT_TYPE_NAMED(androidtest::PadListener, engine::Component, "AndroidTestPadListener") {
  REFLECT_METHOD(OnControllerChanged);
}

namespace {

using engine::JavaBridge;
using engine::JavaClass;
using engine::JavaObject;
using engine::android::ControllerPad;
using engine::android::VOController;

class ControllerTest : public androidtest::AndroidTest {};

TEST_F(ControllerTest, PadChangesRaiseTheCounterAndReachTheService) {
  // The object has to carry exactly this name, since the helper knows its listener by nothing
  // else.
  auto& listener = engine::SceneObject::Create(std::string(VOController::ServiceObject))
                       .AddComponent<androidtest::PadListener>();
  JavaClass controller(VOController::ClassName);
  JavaClass player(JavaBridge::PlayerClassName);
  JavaObject activity = player.GetStatic<JavaObject>("currentActivity");

  EXPECT_EQ(controller.CallStatic<int32_t>("getChangeSeq"), 0);
  EXPECT_EQ(controller.CallStatic<int32_t>("getActiveType"), 0);
  EXPECT_FALSE(controller.CallStatic<bool>("hasGamepad"));
  // Before start the counter moves but nobody is told.
  engine::android::Controller().SetPad({1, true, 0x045e, 0x02ea, "Pad_A"});
  // The frame gives a message time to arrive. Without it the empty list below would prove nothing.
  Frames(1);
  EXPECT_EQ(controller.CallStatic<int32_t>("getChangeSeq"), 1);
  EXPECT_TRUE(listener.heard.empty());

  EXPECT_TRUE(controller.CallStatic<bool>("start", activity));
  // The middle entry is a pad going away. It counts as a change like the others and is told as an
  // empty name.
  const std::vector<ControllerPad> pads = {
      {3, true, 0x054c, 0x0ce6, "Pad_B"},
      {0, false, 0, 0, ""},
      {5, true, 0x1234, 0x5678, "Pad_C"},
  };
  // Starts at 1 for the change made before start, so the loop expects 2, 3 and 4.
  int seq = 1;
  for (const ControllerPad& pad : pads) {
    SCOPED_TRACE(pad.name);
    engine::android::Controller().SetPad(pad);
    ++seq;
    // These are read before a frame runs: the helper's own state changes at once and only the
    // message waits.
    EXPECT_EQ(controller.CallStatic<int32_t>("getChangeSeq"), seq);
    EXPECT_EQ(controller.CallStatic<int32_t>("getActiveType"), pad.type);
    EXPECT_EQ(controller.CallStatic<bool>("hasGamepad"), pad.hasGamepad);
    EXPECT_EQ(controller.CallStatic<int32_t>("getVid"), pad.vid);
    EXPECT_EQ(controller.CallStatic<int32_t>("getPid"), pad.pid);
    EXPECT_EQ(controller.CallStatic<std::string>("getName"), pad.name);
    const size_t before = listener.heard.size();
    Frames(1);
    ASSERT_EQ(listener.heard.size(), before + 1) << "told at the next frame";
    EXPECT_EQ(listener.heard.back(), pad.name);
  }
}

TEST_F(ControllerTest, AServiceThatDoesNotStartAnswersFalse) {
  config.controllerStarts = false;
  Reinstall();
  JavaClass controller(VOController::ClassName);
  JavaClass player(JavaBridge::PlayerClassName);
  JavaObject activity = player.GetStatic<JavaObject>("currentActivity");
  EXPECT_FALSE(controller.CallStatic<bool>("start", activity));
  // A null activity is an error, unlike a service that does not start, which answers false.
  EXPECT_THROW((void)controller.CallStatic<bool>("start", JavaObject()), engine::JavaError);
}

}  // namespace
