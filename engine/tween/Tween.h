#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"

namespace engine {

class SceneObject;

struct TweenOptions {
  float time = 1.0f;   // seconds
  float delay = 0.0f;  // seconds before the start values are taken
  Ease ease = Ease::Linear;
  Loop loop = Loop::None;
  bool includeChildren = true;
  std::string id;         // for Stop(obj, id)
  bool realtime = false;  // unscaled time instead of scaled
  std::function<void()> onStart;
  std::function<void()> onComplete;
};

// The tweening package. Tweens advance once per frame after the OnFrame calls, on scaled
// time unless `realtime`, starting with the frame they were made in. Start values are taken
// when the delay has passed; the last step lands exactly on the end value, then onComplete
// runs (looping tweens never complete). A tween whose object reads absent ends silently,
// without onComplete. Times of 0 or less finish on the first step.
class Tween {
 public:
  // Moves the object's world position by `worldOffset`.
  static void MoveBy(SceneObject& obj, Vec3 worldOffset, float time, Ease ease = Ease::Linear, float delay = 0.0f);
  static void ScaleTo(SceneObject& obj, Vec3 localScale, float time, Ease ease = Ease::Linear);
  // Fades the alpha of every colour target (ITweenColor) on the object, and on its active
  // descendants with includeChildren, to `alpha`; the targets are gathered at the start.
  static void FadeTo(SceneObject& obj, float alpha, TweenOptions options = {});
  // Drives a value from `from` to `to`, calling onUpdate with each value. The owner version
  // ends silently once `owner` reads absent, so the callbacks never outlive it; without an
  // owner the callbacks must stay valid until the tween ends.
  static void ValueTo(float from, float to, float time, Ease ease, std::function<void(float)> onUpdate,
                      std::function<void()> onComplete = {});
  static void ValueTo(SceneObject& owner, float from, float to, float time, Ease ease,
                      std::function<void(float)> onUpdate, std::function<void()> onComplete = {});

  // Ends the object's tweens where they are, without onComplete.
  static void Stop(SceneObject& obj);
  static void Stop(SceneObject& obj, std::string_view id);
  // Tweens running or waiting on the object.
  static int Count(SceneObject& obj);
};

}  // namespace engine
