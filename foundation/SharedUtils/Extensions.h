#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"

namespace engine {
class Action;
class Component;
class SceneObject;
struct OwnerObject;
class Transform;
}  // namespace engine

namespace Tolvane::SharedUtils {

// Stateless helpers of the shared library. An absent optional factor counts as 1 in products
// and quotients and leaves the component as it is in Where. Nothing here logs.
class Extensions final {
 public:
  using Handler = std::function<void(float)>;
  using Callback = std::function<void()>;

  Extensions() = delete;

  // Exact, case-sensitive comparison.
  static bool IsAny(std::string_view text, std::initializer_list<std::string_view> options);
  static bool IsAny(std::string_view text, std::span<const std::string> options);

  // Adds `item` unless the list already holds an equal one; true when it was added.
  template <class T>
  static bool AddIfNotPresent(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) != list.end()) return false;
    list.push_back(item);
    return true;
  }

  // Re-parents keeping the world placement for the move, then Reset.
  static void SetParentReset(engine::Transform& transform, engine::Transform* parent);
  // Local scale one, rotation identity, position zero, in that order.
  static void Reset(engine::Transform& transform);
  // World x and y; world z is kept.
  static void SetPosition2D(engine::Transform& transform, float x, float y);
  static void SetPosition2D(engine::Transform& transform, engine::Vec2 position);

  static engine::Vec3 MultiplyElements(engine::Vec3 a, engine::Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static engine::Vec2 MultiplyElements(engine::Vec2 a, engine::Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  static engine::Vec4 MultiplyElements(engine::Vec4 a, engine::Vec4 b) { return engine::Vec4::Scale(a, b); }
  static engine::Color MultiplyElements(engine::Color a, engine::Color b) { return a * b; }
  static engine::Vec3 MultiplyElements(engine::Vec3 v, std::optional<float> x, std::optional<float> y = {},
                                       std::optional<float> z = {});
  static engine::Vec2 MultiplyElements(engine::Vec2 v, std::optional<float> x, std::optional<float> y = {});
  static engine::Vec4 MultiplyElements(engine::Vec4 v, std::optional<float> x, std::optional<float> y,
                                       std::optional<float> z, std::optional<float> w);
  // Every channel times the product of all given factors: one factor scales all four.
  static engine::Color MultiplyElements(engine::Color c, std::optional<float> r, std::optional<float> g = {},
                                        std::optional<float> b = {}, std::optional<float> a = {});

  static engine::Vec3 DivideElements(engine::Vec3 a, engine::Vec3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
  static engine::Vec2 DivideElements(engine::Vec2 a, engine::Vec2 b) { return {a.x / b.x, a.y / b.y}; }
  static engine::Vec4 DivideElements(engine::Vec4 a, engine::Vec4 b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w};
  }
  static engine::Vec3 DivideElements(engine::Vec3 v, std::optional<float> x, std::optional<float> y = {},
                                     std::optional<float> z = {});
  static engine::Vec2 DivideElements(engine::Vec2 v, std::optional<float> x, std::optional<float> y = {});
  static engine::Vec4 DivideElements(engine::Vec4 v, std::optional<float> x, std::optional<float> y,
                                     std::optional<float> z, std::optional<float> w);

  static engine::Vec3 Abs(engine::Vec3 v);
  static engine::Vec2 Abs(engine::Vec2 v);

  static engine::Color Where(engine::Color c, std::optional<float> r = {}, std::optional<float> g = {},
                             std::optional<float> b = {}, std::optional<float> a = {});
  static engine::Vec3 Where(engine::Vec3 v, std::optional<float> x = {}, std::optional<float> y = {},
                            std::optional<float> z = {});
  static engine::Vec2 Where(engine::Vec2 v, std::optional<float> x = {}, std::optional<float> y = {});

  static engine::Vec3 ToVector3(engine::Vec2 v, float z) { return {v.x, v.y, z}; }

  // Runs TimerRoutine. With a duration above 0 it is started on `host` (resuming once per frame)
  // and its handle returned. Otherwise its first step runs inside this call and the handle is
  // empty: with no delay that step is the whole timer; with a delay it ends at the delay and
  // the rest never runs (no caller passes a delay there).
  static engine::RoutineHandle StartTimerRoutine(engine::Component& host, float delay, float duration,
                                                 Handler handler, Callback onAfterDelay = {},
                                                 Callback onTimerEnd = {}, bool isRealtime = false);
  // handler(0); the delay (real-time or scaled); onAfterDelay; handler(elapsed / duration) once
  // a frame while elapsed is below duration, elapsed growing by the frame's delta (unscaled when
  // realtime); handler(1); onTimerEnd. Absent callbacks are skipped. Stopped from outside, it
  // calls nothing more.
  static engine::Routine TimerRoutine(float delay, float duration, Handler handler, Callback onAfterDelay,
                                      Callback onTimerEnd, bool isRealtime);

  // The index is taken as index & 31 (& 63 on 64 bits): -1 names the top bit and every shift
  // stays in range.
  static bool IsBitSet(int32_t mask, int index) { return (static_cast<uint32_t>(mask) >> (index & 31)) & 1u; }
  static int32_t SetBitAtIndex(int32_t mask, int index) {
    return static_cast<int32_t>(static_cast<uint32_t>(mask) | (1u << (index & 31)));
  }
  static int32_t ResetBitAtIndex(int32_t mask, int index) {
    return static_cast<int32_t>(static_cast<uint32_t>(mask) & ~(1u << (index & 31)));
  }
  static bool IsBitSet(int64_t mask, int index) { return (static_cast<uint64_t>(mask) >> (index & 63)) & 1u; }
  static int64_t SetBitAtIndex(int64_t mask, int index) {
    return static_cast<int64_t>(static_cast<uint64_t>(mask) | (uint64_t{1} << (index & 63)));
  }
  static int64_t ResetBitAtIndex(int64_t mask, int index) {
    return static_cast<int64_t>(static_cast<uint64_t>(mask) & ~(uint64_t{1} << (index & 63)));
  }

  // The object an action's owner setting chooses: its given object when the setting names one
  // (null when that is empty), else the action's owner.
  static engine::SceneObject* GetSafe(const engine::OwnerObject& ownerDefault, const engine::Action& stateAction);
};

}  // namespace Tolvane::SharedUtils
