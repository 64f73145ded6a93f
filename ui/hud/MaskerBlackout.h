#pragma once

#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
class SpriteDraw;
}  // namespace engine

// A blackout sprite over the map: every enabled blackout is raised to full alpha while at least
// one mask object is registered as inside, and faded out when the last one leaves. Fades count
// game time; a time of 0 or less sets the value at once. Main thread only.
class MaskerBlackout final : public engine::Component {
 public:
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  engine::RoutineHandle fadeRoutine;
  float lastValue = 0.0f;

  // Masks are told apart by object identity; a destroyed mask stays counted until removed.
  static inline std::vector<engine::Ref<MaskerBlackout>> _activeBlackouts;
  static inline std::set<int> _insideMasks;

  // True when the mask was new and is now the only one (the blackouts then fade in).
  static bool AddInside(engine::SceneObject* mask, float fadeInTime);
  // True when the mask was inside and none is left (the blackouts then fade out).
  static bool RemoveInside(engine::SceneObject* mask, float fadeOutTime);
  // Stops every fade and sets every blackout to `value` at once.
  static void SetMaskFade(float value);
  static bool IsAnyFading();

  // Forgets every blackout and mask (engine shutdown).
  static void ResetStatics();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void FadeAll(float target, float time);
  void StartFade(float target, float time);
  void StopFade();
  engine::Routine Fade(float target, float time);
  void SetValue(float value);
};
