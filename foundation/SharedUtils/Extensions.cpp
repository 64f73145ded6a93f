/*
 * Small helpers over text, transforms, vectors and colours, plus a timer that runs as a routine.
 * The multiply and divide overloads with optional factors go through Or1, while Where falls back
 * on the component it was given. StartTimerRoutine builds a TimerRoutine and decides whether a
 * host drives it frame by frame or its first step runs on the spot. The routine holds the caller's
 * callbacks for as long as it lives.
 */
#include "foundation/SharedUtils/Extensions.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/OwnerObject.h"
#include "foundation/FSMUtility.h"

namespace Tolvane::SharedUtils {

namespace {

// Only an absent factor becomes 1; a given 0 stays 0, so a product with it clears that component.
float Or1(std::optional<float> factor) { return factor.value_or(1.0f); }

}  // namespace

bool Extensions::IsAny(std::string_view text, std::initializer_list<std::string_view> options) {
  for (std::string_view option : options) {
    if (option == text) return true;
  }
  return false;
}

bool Extensions::IsAny(std::string_view text, std::span<const std::string> options) {
  for (const std::string& option : options) {
    if (option == text) return true;
  }
  return false;
}

void Extensions::SetParentReset(engine::Transform& transform, engine::Transform* parent) {
  // The world-keeping move rewrites the local values, so Reset has to come second; the other way
  // round the offset from the new parent would remain.
  transform.SetParent(parent, true);
  Reset(transform);
}

void Extensions::Reset(engine::Transform& transform) {
  transform.SetLocalScale({1.0f, 1.0f, 1.0f});
  transform.SetLocalRotation(engine::Quat());
  transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void Extensions::SetPosition2D(engine::Transform& transform, float x, float y) {
  transform.SetPosition({x, y, transform.Position().z});
}

void Extensions::SetPosition2D(engine::Transform& transform, engine::Vec2 position) {
  SetPosition2D(transform, position.x, position.y);
}

engine::Vec3 Extensions::MultiplyElements(engine::Vec3 v, std::optional<float> x, std::optional<float> y,
                                          std::optional<float> z) {
  return {v.x * Or1(x), v.y * Or1(y), v.z * Or1(z)};
}

engine::Vec2 Extensions::MultiplyElements(engine::Vec2 v, std::optional<float> x, std::optional<float> y) {
  return {v.x * Or1(x), v.y * Or1(y)};
}

engine::Vec4 Extensions::MultiplyElements(engine::Vec4 v, std::optional<float> x, std::optional<float> y,
                                          std::optional<float> z, std::optional<float> w) {
  return {v.x * Or1(x), v.y * Or1(y), v.z * Or1(z), v.w * Or1(w)};
}

// Unlike in the vector forms, the factors are not matched to channels: r 0.5 and g 0.5 multiply
// all four channels by 0.25.
engine::Color Extensions::MultiplyElements(engine::Color c, std::optional<float> r, std::optional<float> g,
                                           std::optional<float> b, std::optional<float> a) {
  // Callers rely on one factor scaling the whole colour, alpha included.
  return c * (Or1(r) * Or1(g) * Or1(b) * Or1(a));
}

engine::Vec3 Extensions::DivideElements(engine::Vec3 v, std::optional<float> x, std::optional<float> y,
                                        std::optional<float> z) {
  return {v.x / Or1(x), v.y / Or1(y), v.z / Or1(z)};
}

engine::Vec2 Extensions::DivideElements(engine::Vec2 v, std::optional<float> x, std::optional<float> y) {
  return {v.x / Or1(x), v.y / Or1(y)};
}

engine::Vec4 Extensions::DivideElements(engine::Vec4 v, std::optional<float> x, std::optional<float> y,
                                        std::optional<float> z, std::optional<float> w) {
  return {v.x / Or1(x), v.y / Or1(y), v.z / Or1(z), v.w / Or1(w)};
}

engine::Vec3 Extensions::Abs(engine::Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

engine::Vec2 Extensions::Abs(engine::Vec2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }

engine::Color Extensions::Where(engine::Color c, std::optional<float> r, std::optional<float> g,
                                std::optional<float> b, std::optional<float> a) {
  // Given values replace rather than scale: an explicit alpha of 0 is written as 0, and only an
  // absent one keeps c.a.
  return {r.value_or(c.r), g.value_or(c.g), b.value_or(c.b), a.value_or(c.a)};
}

engine::Vec3 Extensions::Where(engine::Vec3 v, std::optional<float> x, std::optional<float> y,
                               std::optional<float> z) {
  return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

engine::Vec2 Extensions::Where(engine::Vec2 v, std::optional<float> x, std::optional<float> y) {
  return {x.value_or(v.x), y.value_or(v.y)};
}

engine::RoutineHandle Extensions::StartTimerRoutine(engine::Component& host, float delay, float duration,
                                                    Handler handler, Callback onAfterDelay, Callback onTimerEnd,
                                                    bool isRealtime) {
  engine::Routine routine =
      TimerRoutine(delay, duration, std::move(handler), std::move(onAfterDelay), std::move(onTimerEnd), isRealtime);
  if (duration > 0.0f) return host.StartRoutine(std::move(routine));
  // Fade groups and ramps with no duration must land on their end value inside the call.
  routine.Resume();
  // The host never received this routine, so there is nothing to stop later; the routine object
  // ends with this scope.
  return {};
}

// The callbacks are taken by value because a coroutine keeps its parameters in its frame;
// references to a caller's temporaries would dangle after the first wait.
engine::Routine Extensions::TimerRoutine(float delay, float duration, Handler handler, Callback onAfterDelay,
                                         Callback onTimerEnd, bool isRealtime) {
  if (handler) handler(0.0f);
  if (delay > 0.0f) {
    if (isRealtime) {
      co_await engine::WaitRealSeconds(delay);
    } else {
      co_await engine::WaitSeconds(delay);
    }
  }
  if (onAfterDelay) onAfterDelay();
  // Without a handler the duration is not waited out: onTimerEnd follows onAfterDelay in the same
  // step.
  if (handler) {
    float elapsed = 0.0f;
    // With duration 1 and frames of 0.4 s the handler gets 0, 0.4 and 0.8; at 1.2 the loop ends
    // and the call after it supplies the exact 1. A duration of 0 skips the loop, so the division
    // never sees it.
    while (elapsed < duration) {
      handler(elapsed / duration);
      co_await engine::NextFrame{};
      elapsed += isRealtime ? engine::Time::UnscaledDelta() : engine::Time::Delta();
    }
    handler(1.0f);
  }
  if (onTimerEnd) onTimerEnd();
}

engine::SceneObject* Extensions::GetSafe(const engine::OwnerObject& ownerDefault, const engine::Action& stateAction) {
  return FSMUtility::GetSafe(ownerDefault, stateAction);
}

}  // namespace Tolvane::SharedUtils
