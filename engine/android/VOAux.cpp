/*
 * Turns touches on the second display into tap counters and finger positions that Java-side
 * callers poll through registered getters. Down, Move and Up only queue events; ApplyTouches adds
 * those the input system reports, then plays the queue through State::Apply, which follows one
 * gesture from the first finger down to the last finger up. The touch values therefore change only
 * in ApplyTouches. The shared data sits in State behind one mutex, and the registered peer holds
 * State weakly, so its methods raise once the VOAux is gone.
 */
#include "engine/android/VOAux.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "engine/android/Framework.h"
#include "engine/core/Time.h"
#include "engine/input/RawInput.h"
#include "engine/platform/Displays.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaError.h"
#include "engine/platform/JavaTablePeer.h"

namespace engine::android {

namespace {

// Distances on the display count x in the same units as y.
constexpr float Aspect = 1240.0f / 1080.0f;

struct TouchEvent {
  enum class Kind { Down, Move, Up };
  Kind kind;
  int finger;
  float x;
  float y;
};

struct Finger {
  int id;
  float x, y;
  float downX, downY;
};

}  // namespace

struct VOAux::State {
  std::mutex mutex;
  AndroidConfig config;
  bool started = false;
  bool shown = false;
  std::vector<bool> shownCalls;
  std::vector<TouchEvent> pending;

  std::vector<Finger> fingers;  // in the order they went down
  bool gestureOneFinger = true;
  float gestureMove = 0.0f;
  double gestureStart = 0.0;
  int tapSeq = 0;
  float tapX = -1.0f, tapY = -1.0f;
  int cleanTapSeq = 0;
  float cleanTapX = -1.0f, cleanTapY = -1.0f;

  Finger* Find(int id) {
    for (Finger& f : fingers) {
      if (f.id == id) return &f;
    }
    return nullptr;
  }
  void MoveTo(Finger& f, float x, float y) {
    f.x = x;
    f.y = y;
    // The farthest any finger has been from where it went down, in units of the display's height:
    // a sideways 0.1 counts as about 0.115. It only grows during a gesture, so sliding out and
    // back still counts as movement.
    gestureMove = std::max(gestureMove, std::hypot((x - f.downX) * Aspect, y - f.downY));
  }
  void Apply(const TouchEvent& e, double now) {
    Finger* finger = Find(e.finger);
    switch (e.kind) {
      case TouchEvent::Kind::Down:
        // A second Down for a finger already held is taken as a move, so an id appears once in the
        // list and keeps its first down position.
        if (finger != nullptr) {
          MoveTo(*finger, e.x, e.y);
          return;
        }
        if (fingers.empty()) {
          gestureOneFinger = true;
          gestureMove = 0.0f;
          gestureStart = now;
        } else {
          // Stays false until all fingers are up and a new gesture starts, so lifting the extra
          // finger does not make the gesture a clean tap again.
          gestureOneFinger = false;
        }
        fingers.push_back({e.finger, e.x, e.y, e.x, e.y});
        return;
      case TouchEvent::Kind::Move:
        if (finger != nullptr) MoveTo(*finger, e.x, e.y);
        return;
      case TouchEvent::Kind::Up:
        if (finger == nullptr) return;
        MoveTo(*finger, e.x, e.y);
        // The pointer from Find must not be used after the erase, so the lines below read the
        // position from the event.
        std::erase_if(fingers, [&](const Finger& f) { return f.id == e.finger; });
        // A gesture ends with its last finger: two fingers pressed together add one to tapSeq, at
        // the place where the last one lifted.
        if (!fingers.empty()) return;
        ++tapSeq;
        tapX = e.x;
        tapY = e.y;
        // A long press or a swipe still raises tapSeq but not cleanTapSeq.
        if (gestureOneFinger && gestureMove <= CleanTapMove && now - gestureStart <= CleanTapSeconds) {
          ++cleanTapSeq;
          cleanTapX = e.x;
          cleanTapY = e.y;
        }
        return;
    }
  }
};

VOAux::VOAux(const AndroidConfig& config) : state_(std::make_shared<State>()) { state_->config = config; }

VOAux::~VOAux() = default;

void VOAux::Register() {
  const auto lock = LockHelper(std::weak_ptr<State>(state_));
  auto peer = std::make_shared<JavaTablePeer>(std::string(ClassName));
  peer->AddMethod("start", [lock](const JavaArgs& a) {
    auto [activity, flag] = a.As<JavaPeerPtr, bool>();
    (void)flag;
    if (!activity) throw JavaError("java.lang.NullPointerException: activity is null");
    if (activity->ClassName() != Framework::ActivityClass) a.NoSuchMethod();
    auto state = lock();
    std::lock_guard guard(state->mutex);
    state->started = state->config.auxStarts;
    state->shown = state->started;
    return JavaValue(std::in_place_type<bool>, state->started);
  });
  peer->AddMethod("setShown", [lock](const JavaArgs& a) {
    auto [shown] = a.As<bool>();
    auto state = lock();
    std::lock_guard guard(state->mutex);
    state->shown = shown;
    state->shownCalls.push_back(shown);
    return JavaValue();
  });
  peer->AddMethod("hasSecondary", [lock](const JavaArgs& a) {
    auto [activity] = a.As<JavaPeerPtr>();
    if (!activity) throw JavaError("java.lang.NullPointerException: activity is null");
    auto state = lock();
    std::lock_guard guard(state->mutex);
    return JavaValue(std::in_place_type<bool>, state->config.hasSecondary);
  });
  const auto intGetter = [&](std::string name, int State::*member) {
    peer->AddMethod(std::move(name), [lock, member](const JavaArgs& a) {
      a.As<>();
      auto state = lock();
      std::lock_guard guard(state->mutex);
      return JavaValue(std::in_place_type<int32_t>, (*state).*member);
    });
  };
  const auto floatGetter = [&](std::string name, float (*read)(const State&)) {
    peer->AddMethod(std::move(name), [lock, read](const JavaArgs& a) {
      a.As<>();
      auto state = lock();
      std::lock_guard guard(state->mutex);
      return JavaValue(std::in_place_type<float>, read(*state));
    });
  };
  intGetter("getTapSeq", &State::tapSeq);
  intGetter("getCleanTapSeq", &State::cleanTapSeq);
  floatGetter("getTouchX", [](const State& s) { return s.tapX; });
  floatGetter("getTouchY", [](const State& s) { return s.tapY; });
  floatGetter("getCleanTapX", [](const State& s) { return s.cleanTapX; });
  floatGetter("getCleanTapY", [](const State& s) { return s.cleanTapY; });
  // Index 0 is the finger held longest. When it lifts, the next one moves to index 0, so T0 can
  // jump to another finger's position; -1 means no finger.
  floatGetter("getT0X", [](const State& s) { return s.fingers.size() > 0 ? s.fingers[0].x : -1.0f; });
  floatGetter("getT0Y", [](const State& s) { return s.fingers.size() > 0 ? s.fingers[0].y : -1.0f; });
  floatGetter("getT1X", [](const State& s) { return s.fingers.size() > 1 ? s.fingers[1].x : -1.0f; });
  floatGetter("getT1Y", [](const State& s) { return s.fingers.size() > 1 ? s.fingers[1].y : -1.0f; });
  peer->AddMethod("getTouchCount", [lock](const JavaArgs& a) {
    a.As<>();
    auto state = lock();
    std::lock_guard guard(state->mutex);
    return JavaValue(std::in_place_type<int32_t>, int32_t(state->fingers.size()));
  });
  JavaBridge::RegisterClass(peer);
}

void VOAux::ApplyTouches() {
  // The second display's touches as the engine's input reports them, in that display's pixels
  // from its bottom left, normalised at pixel centres.
  const DisplayInfo display = Displays::Get(SecondDisplay);
  // At least 1, so a display that reports no size does not divide by zero.
  const float width = float(std::max(display.systemWidth, 1)), height = float(std::max(display.systemHeight, 1));
  for (int i = 0; i < RawInput::DisplayTouchCount(SecondDisplay); ++i) {
    const TouchInfo touch = RawInput::DisplayTouch(SecondDisplay, i);
    // The input's y runs up and the result's y down: on a display 1080 high, y = 0 gives 1 - 0.5 /
    // 1080, about 0.9995, at the bottom edge.
    const float x = (touch.position.x + 0.5f) / width, y = 1.0f - (touch.position.y + 0.5f) / height;
    switch (touch.phase) {
      case TouchPhase::Began: Down(touch.fingerId, x, y); break;
      case TouchPhase::Moved: Move(touch.fingerId, x, y); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: Up(touch.fingerId, x, y); break;
    }
  }
  // Locked only after the loop: Down, Move and Up take the same mutex, and std::mutex must not be
  // locked twice by one thread.
  std::lock_guard guard(state_->mutex);
  // One time serves the whole batch, so a Down and Up applied together count as a gesture of 0
  // seconds.
  const double now = Time::RealTimeDouble();
  for (const TouchEvent& e : state_->pending) state_->Apply(e, now);
  state_->pending.clear();
}

void VOAux::Down(int finger, float x, float y) {
  // Dropped here so that NaN or infinity cannot reach the distance in MoveTo or the getters.
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  std::lock_guard guard(state_->mutex);
  state_->pending.push_back({TouchEvent::Kind::Down, finger, x, y});
}

void VOAux::Move(int finger, float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  std::lock_guard guard(state_->mutex);
  state_->pending.push_back({TouchEvent::Kind::Move, finger, x, y});
}

void VOAux::Up(int finger, float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  std::lock_guard guard(state_->mutex);
  state_->pending.push_back({TouchEvent::Kind::Up, finger, x, y});
}

bool VOAux::Started() const {
  std::lock_guard guard(state_->mutex);
  return state_->started;
}

bool VOAux::Shown() const {
  std::lock_guard guard(state_->mutex);
  // setShown alone is not enough: the display counts as shown only after a successful start.
  return state_->started && state_->shown;
}

std::vector<bool> VOAux::ShownCalls() const {
  std::lock_guard guard(state_->mutex);
  return state_->shownCalls;
}

void VOAux::SetHasSecondary(bool attached) {
  std::lock_guard guard(state_->mutex);
  state_->config.hasSecondary = attached;
}

}  // namespace engine::android
