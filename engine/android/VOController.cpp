/*
 * Serves the port's controller queries from one shared State: the Java methods set up in Register
 * read it, and SetPad writes it. The method closures hold that State weakly, so the registered
 * peer does not keep it alive. Start decides whether pad changes are announced; the counter rises
 * either way, so polling works without it. The fields have no mutex, so SetPad and the Java calls
 * must not overlap.
 */
#include "engine/android/VOController.h"

#include <utility>

#include "engine/android/Framework.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaError.h"
#include "engine/platform/JavaTablePeer.h"
#include "engine/reflect/Messages.h"

namespace engine::android {

struct VOController::State {
  AndroidConfig config;
  bool started = false;
  int changeSeq = 0;
  ControllerPad pad;
};

VOController::VOController(const AndroidConfig& config) : state_(std::make_shared<State>()) {
  state_->config = config;
}

VOController::~VOController() = default;

void VOController::Register() {
  const auto lock = LockHelper(std::weak_ptr<State>(state_));
  auto peer = std::make_shared<JavaTablePeer>(std::string(ClassName));
  peer->AddMethod("start", [lock](const JavaArgs& a) {
    auto [activity] = a.As<JavaPeerPtr>();
    if (!activity) throw JavaError("java.lang.NullPointerException: activity is null");
    // A peer of another class counts as a call that matches no method signature.
    if (activity->ClassName() != Framework::ActivityClass) a.NoSuchMethod();
    auto state = lock();
    state->started = state->config.controllerStarts;
    return JavaValue(std::in_place_type<bool>, state->started);
  });
  // The reader is a plain function pointer, so the lambdas passed below cannot capture anything.
  const auto intGetter = [&](std::string name, int (*read)(const State&)) {
    peer->AddMethod(std::move(name), [lock, read](const JavaArgs& a) {
      a.As<>();
      return JavaValue(std::in_place_type<int32_t>, read(*lock()));
    });
  };
  intGetter("getChangeSeq", [](const State& s) { return s.changeSeq; });
  intGetter("getActiveType", [](const State& s) { return s.pad.type; });
  intGetter("getVid", [](const State& s) { return s.pad.vid; });
  intGetter("getPid", [](const State& s) { return s.pad.pid; });
  peer->AddMethod("hasGamepad", [lock](const JavaArgs& a) {
    a.As<>();
    return JavaValue(std::in_place_type<bool>, lock()->pad.hasGamepad);
  });
  peer->AddMethod("getName", [lock](const JavaArgs& a) {
    a.As<>();
    return JavaValue(std::in_place_type<std::string>, lock()->pad.name);
  });
  JavaBridge::RegisterClass(peer);
}

void VOController::SetPad(ControllerPad pad) {
  // Pad and counter change before the message goes out, so a receiver that asks back sees the new
  // pad. Two calls before start give a counter of 2 and no message; an identical pad counts too.
  state_->pad = std::move(pad);
  ++state_->changeSeq;
  if (state_->started) MessageToNamed(ServiceObject, "OnControllerChanged", state_->pad.name);
}

int VOController::ChangeSeq() const { return state_->changeSeq; }

bool VOController::Started() const { return state_->started; }

}  // namespace engine::android
