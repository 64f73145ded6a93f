#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/NestedFadeGroup/OverrideNestedFadeGroup.h"

namespace Tolvane {

class NestedFadeGroup;

// Hierarchical alpha: the total of a fade component is its own alpha times the total of its
// parent group (the nearest enabled NestedFadeGroup above it, or the override's group), and
// is pushed to the target through OnAlphaChanged only when it changes (exact comparison).
// Parents push new totals down at once; each component also refreshes after every frame from
// NestedFadeGroupBaseCallbackHooks, which picks up direct writes of `alpha` that move it by
// more than 0.0001. Main thread only.
class NestedFadeGroupBase : public engine::Component {
 public:
  using FadeCallback = std::function<void(bool)>;

  float alpha = 1.0f;
  // Turned into an enabled, empty parent override at creation.
  bool exclude = false;
  OverrideNestedFadeGroup parentOverride;
  // Below 0: the next after-frame refresh pushes.
  float previousAlpha = -1.0f;
  bool previousParentOverrideEnabled = false;
  engine::Ref<NestedFadeGroup> previousParentOverrideValue;
  FadeCallback fadeCallback;
  engine::RoutineHandle fadeRoutine;
  float fadeStartAlpha = 0.0f;
  float fadeToAlpha = 0.0f;
  bool hasParent = false;
  float internalAlphaTotal = -1.0f;
  // Set while a group adds a binding, so that the binding takes its first alpha from its target.
  static inline bool QueuedOnComponentAdded = false;
  bool isSubscribedToParent = false;
  bool parentIsValid = false;
  bool started = false;

  float AlphaSelf() const noexcept { return alpha; }
  // Sets the own alpha and previousAlpha, then refreshes (pushing when the total changed).
  void SetAlphaSelf(float value);
  float AlphaTotal() const noexcept { return alphaTotal_; }
  // Null without a parent or when the parent was destroyed.
  NestedFadeGroup* ParentGroup() const;
  const OverrideNestedFadeGroup& ParentOverride() const noexcept { return parentOverride; }
  // Nothing stores a new, disabled override. Either way the parent is resolved again.
  void SetParentOverride(std::optional<OverrideNestedFadeGroup> value);

  // Fades the own alpha to `toAlpha` over `fadeTime` seconds (scaled, or real time), through
  // `curve` when given. Answers the fade time, or 0 when the alpha was set at once (no time, an
  // inactive object, or already there). A running fade is stopped and its callback called with
  // false; `callback` gets true at the end.
  float FadeTo(float toAlpha, float fadeTime, std::optional<engine::Curve> curve = std::nullopt,
               bool isRealtime = false, FadeCallback callback = {});
  float FadeToZero(float time) { return FadeTo(0.0f, time); }
  float FadeToOne(float time) { return FadeTo(1.0f, time); }
  float FadeToZero(float time, FadeCallback callback) { return FadeTo(0.0f, time, std::nullopt, false, std::move(callback)); }
  float FadeToOne(float time, FadeCallback callback) { return FadeTo(1.0f, time, std::nullopt, false, std::move(callback)); }

  void UpdateAndRefresh(bool forced);
  // Resolves the parent once per hierarchy change; true when it changed.
  bool UpdateParent();
  // True when the parent changed.
  bool SetParent(NestedFadeGroup* parentGroup);
  // Recomputes the total from `parentAlpha`; pushes when it changed or when forced.
  void UpdateAlpha(float parentAlpha, bool forced);
  void RefreshAlpha(bool forced);

  virtual float ExtraAlpha() { return 1.0f; }
  // After-frame refresh.
  virtual void OnLateUpdate();

 protected:
  void OnStart() override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnParentChanged() override;

  // Fills missing references to the target from the own object.
  virtual void GetMissingReferences() {}
  // Runs once for a binding a group added: takes the target's current alpha.
  virtual void OnComponentAdded() {}
  virtual void OnAlphaChanged(float alpha) = 0;

  // For bindings: true when the target is there; otherwise one warning per binding.
  bool HasTarget(bool present, std::string_view targetKind);

  NestedFadeGroup* GetParentGroup() const;
  void SubscribeToParent();
  void UnsubscribeFromParent();

 private:
  void SubscribeToHub();
  void UnsubscribeFromHub();
  void TakeFadeCallback(bool completed);

  engine::Ref<NestedFadeGroup> parentGroup_;
  float alphaTotal_ = 1.0f;
  // The parent's total last seen, so a destroyed parent still provides it.
  float lastParentTotal_ = 1.0f;
  bool warnedMissingTarget_ = false;
};

}  // namespace Tolvane
