#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

class SpriteAnimator;

namespace engine {
class Machine;
class MeshDraw;
class UiSelectable;
class SoundClip;
class SoundSource;
class Transform;
}  // namespace engine

// Helpers the game calls as if they were operations of the engine's types. World means scene
// space, local means relative to the parent. Transforms are expected to exist; the other
// helpers tolerate missing arguments where noted. Nothing here logs.
class Extensions final {
 public:
  Extensions() = delete;

  static void SetPositionX(engine::Transform& t, float x);
  static void SetPositionY(engine::Transform& t, float y);
  static void SetPositionZ(engine::Transform& t, float z);
  // World x and y; world z is kept.
  static void SetPosition2D(engine::Transform& t, float x, float y);
  static void SetPosition2D(engine::Transform& t, engine::Vec2 position);
  // Local x and y; local z is kept.
  static void SetLocalPosition2D(engine::Transform& t, float x, float y);
  static void SetLocalPosition2D(engine::Transform& t, engine::Vec2 position);
  static void SetPosition3D(engine::Transform& t, float x, float y, float z);
  // Local scale components.
  static void SetScaleX(engine::Transform& t, float x);
  static void SetScaleY(engine::Transform& t, float y);
  static void SetScaleZ(engine::Transform& t, float z);
  static void SetScaleMatching(engine::Transform& t, float scale);
  // Local Euler z in degrees; local x and y kept.
  static void SetRotationZ(engine::Transform& t, float degrees);
  // World Euler z in degrees; world x and y kept.
  static void SetRotation2D(engine::Transform& t, float degrees);

  static float GetPositionX(const engine::Transform& t);
  static float GetPositionY(const engine::Transform& t);
  static float GetPositionZ(const engine::Transform& t);
  static float GetScaleX(const engine::Transform& t);
  static float GetScaleY(const engine::Transform& t);
  static float GetScaleZ(const engine::Transform& t);
  // The local Euler z (the setter writes the world angle; they agree without a rotated parent).
  static float GetRotation2D(const engine::Transform& t);

  static engine::Vec3 MultiplyElements(engine::Vec3 a, engine::Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static engine::Vec2 MultiplyElements(engine::Vec2 a, engine::Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  // 1 for zero and positive components, -1 for negative ones.
  static engine::Vec3 GetSign(engine::Vec3 v);
  static engine::Vec3 ToVector3(engine::Vec2 v, float z) { return {v.x, v.y, z}; }
  // Exact, case-sensitive comparison.
  static bool IsAny(std::string_view text, std::initializer_list<std::string_view> options);
  static bool IsAny(std::string_view text, std::span<const std::string> options);

  // The first selectable with its own interactable flag set, following the explicit move-down
  // links from `start`. None when the chain ends, or when it loops back to a selectable already
  // met (a loop without an interactable one would otherwise never end).
  static engine::UiSelectable* GetFirstInteractable(engine::UiSelectable* start);

  // Both present: the source's pitch becomes a random value in [minPitch, maxPitch] (one draw)
  // and stays so; the clip plays once on it. Either missing: nothing.
  static void PlayOnSource(const engine::Ref<engine::SoundClip>& clip, engine::SoundSource* source, float minPitch,
                           float maxPitch);
  // Every direct child object.
  static void SetActiveChildren(engine::SceneObject& object, bool active);
  // Without children only this renderer; otherwise every mesh renderer on the object and its
  // active descendants.
  static void SetActiveWithChildren(engine::MeshDraw& renderer, bool enabled);

  static std::vector<engine::AnimParameterInfo> GetAnimatorParameters(const engine::StateAnimator& animator);
  // Exact name (or name hash), and the type when one is given.
  static bool HasParameter(const engine::StateAnimator& animator, std::string_view name,
                           std::optional<engine::AnimParamType> type = std::nullopt);
  static bool HasParameter(const engine::StateAnimator& animator, int nameHash,
                           std::optional<engine::AnimParamType> type = std::nullopt);

  // Plays the named clip, waits its duration on the scaled clock, then to the end of that
  // frame. A name the animator's library lacks plays nothing and ends at once.
  static engine::Routine PlayAnimWait(SpriteAnimator& animator, std::string name);
  // Plays the named clip and answers its duration in seconds; 0 for a name the library lacks.
  static float PlayAnimGetTime(SpriteAnimator& animator, std::string_view name);

  template <class T>
  static T& AddComponentIfNotPresent(engine::SceneObject& object) {
    if (T* existing = object.Get<T>()) return *existing;
    return object.AddComponent<T>();
  }

  // Editor checks of an event name against a machine component: the machine inspected is the
  // component's shared template when it uses one, else its own graph, with its nested machines.
  // Empty name: false when `isRequired`, else no value; missing component: no value.
  static std::optional<bool> IsEventValid(const engine::Ref<engine::Machine>& component, std::string_view eventName,
                                          bool isRequired);
  // The required form; false where that gives no value.
  static bool IsEventValid(const engine::Ref<engine::Machine>& component, std::string_view eventName);
  // Declared by the machine, or by one of its nested machines (in list order, recursively).
  static bool IsEventInFsmRecursive(engine::Machine& machine, std::string_view eventName);
  // False for a missing component; otherwise the machine form.
  static bool SendEventRecursive(const engine::Ref<engine::Machine>& component, std::string_view eventName);
  // Whether some machine handled the event. An unstarted machine handles nothing. Active
  // nested machines are offered it first, in list order, and the first that handles it ends
  // the search; otherwise the machine itself gets it, and has handled it when its active state,
  // or that state's loop count or running action index, changed.
  static bool SendEventRecursive(engine::Machine& machine, std::string_view eventName);
};
