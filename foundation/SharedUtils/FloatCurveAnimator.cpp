/*
 * Plays a value along a curve in a routine that can be stopped and restarted. StartAnimation
 * replaces a running routine with a new Animate, which installs setLocalPosition and calls it as
 * frames pass. The handle shows whether there is a routine to stop, the setter whether an end
 * value can still be applied; the ways of stopping differ in which of the two they clear.
 */
#include "foundation/SharedUtils/FloatCurveAnimator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

namespace Tolvane::SharedUtils {

FloatCurveAnimator::FloatCurveAnimator() : curve(engine::Curve::Linear()) {}

void FloatCurveAnimator::OnCreate() {
  // A non-zero delay overrides delayRange: 0.5 becomes the range 0.5 to 0.5.
  if (delay != 0.0f) {
    delayRange = MinMaxFloat(delay, delay);
    delay = 0.0f;
  }
}

void FloatCurveAnimator::OnEnable() {
  if (playOnEnable) StartAnimation();
}

void FloatCurveAnimator::OnDisable() {
  if (animationRoutine) StopRoutine(animationRoutine);
  animationRoutine = {};
}

void FloatCurveAnimator::StartAnimation() {
  if (animationRoutine) StopRoutine(animationRoutine);
  animationRoutine = {};
  animationRoutine = StartRoutine(Animate());
}

void FloatCurveAnimator::StopAtCurrentPoint() {
  if (animationRoutine) StopRoutine(animationRoutine);
  animationRoutine = {};
  // Without the setter a later Stop or ForceStop returns at once, so the value stays where it is.
  setLocalPosition = nullptr;
}

void FloatCurveAnimator::Stop(bool setAtEnd) {
  if (!setLocalPosition) return;
  if (animationRoutine) StopRoutine(animationRoutine);
  animationRoutine = {};
  // The member is emptied before the call, so a Stop reached from SetValue finds no setter and
  // returns.
  std::function<void(float)> setter = std::move(setLocalPosition);
  setLocalPosition = nullptr;
  if (setAtEnd) setter(1.0f);
}

engine::Routine FloatCurveAnimator::Animate() {
  setLocalPosition = [this](float t) {
    // With range 2 to 10, a curve output of 0.25 gives 4; an output of 1.3 counts as 1 and gives
    // 10.
    SetValue(range.Start + engine::Math::Clamp01(curve.Evaluate(t)) * (range.End - range.Start));
  };
  setLocalPosition(0.0f);

  const float wait = delayRange.GetRandomValue();
  if (wait > 0.0f) co_await engine::WaitSeconds(wait);

  OnStart.Invoke();
  float elapsed = 0.0f;
  bool firstPass = true;
  while (true) {
    if (!firstPass) elapsed += isRealtime ? engine::Time::UnscaledDelta() : engine::Time::Delta();
    firstPass = false;

    // A non-looping pass with a duration of 0 ends here on its first check, at the end value; only
    // a looping one reaches the error below.
    if (!loop && elapsed >= duration) {
      std::function<void(float)> setter = std::move(setLocalPosition);
      setLocalPosition = nullptr;
      if (setter) setter(1.0f);
      // Cleared before OnStop, so that the handle of a new pass started by a listener is not
      // overwritten.
      animationRoutine = {};
      OnStop.Invoke();
      co_return;
    }
    if (duration <= 0.0f) {
      engine::Log::Error("Duration can not be less than or equal to 0!", this);
    } else {
      // Keeps the overshoot: with duration 2, an elapsed time of 2.5 becomes 0.5.
      if (loop && elapsed > duration) elapsed = std::fmod(elapsed, duration);
      bool apply = true;
      if (framerate > 0.0f) {
        const double clock = isRealtime ? engine::Time::RealTimeDouble() : engine::Time::NowDouble();
        apply = clock >= nextUpdateTime;
        // At framerate 10 the next value is due 0.1 s from now; frames in between still advance
        // elapsed.
        if (apply) nextUpdateTime = clock + 1.0 / static_cast<double>(framerate);
      }
      if (apply && setLocalPosition) setLocalPosition(elapsed / duration);
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace Tolvane::SharedUtils

REFLECT_TYPE(Tolvane::SharedUtils::BaseAnimator, engine::Component) { REFLECT_NO_FACTORY(); }

REFLECT_TYPE(Tolvane::SharedUtils::FloatCurveAnimator, Tolvane::SharedUtils::BaseAnimator) {
  // Value and SetValue are pure virtual, so this type cannot be created by itself.
  REFLECT_NO_FACTORY();
  REFLECT_FIELD(range);
  REFLECT_FIELD(curve);
  REFLECT_FIELD(duration);
  REFLECT_FIELD(delay);
  REFLECT_FIELD(delayRange);
  REFLECT_FIELD(isRealtime);
  REFLECT_FIELD(playOnEnable);
  REFLECT_FIELD(loop);
  REFLECT_FIELD(framerate);
  REFLECT_FIELD_NOSAVE(nextUpdateTime);
  REFLECT_METHOD(StartAnimation);
  REFLECT_METHOD(ForceStop);
  REFLECT_METHOD(StopAtCurrentPoint);
  REFLECT_METHOD(Stop);
}
