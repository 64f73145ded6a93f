/*
 * Works out the total alpha of a fade component and hands it to the target through OnAlphaChanged.
 * UpdateParent resolves the parent group only while the component is enabled and parentIsValid is
 * false; SetParent then moves the registration to the new group and refreshes. RefreshAlpha
 * fetches the parent's total, and UpdateAlpha multiplies, compares and pushes. Once started, an
 * enabled component is also polled from the after-frame hub, which is how direct writes to alpha
 * or parentOverride get noticed. Timed fades go through SetAlphaSelf and so take the same path.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

#include <cmath>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "foundation/NestedFadeGroup/NestedFadeGroup.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBaseCallbackHooks.h"
#include "foundation/SharedUtils/Extensions.h"

namespace Tolvane {

NestedFadeGroup* NestedFadeGroupBase::ParentGroup() const { return parentGroup_.Get(); }

// Moving previousAlpha along keeps the next OnLateUpdate from taking this write for a direct
// change and refreshing again.
void NestedFadeGroupBase::SetAlphaSelf(float value) {
  alpha = value;
  previousAlpha = value;
  RefreshAlpha(false);
}

// The value arrives as a copy, so OnLateUpdate can pass parentOverride itself: the move empties
// the copy, not the field.
void NestedFadeGroupBase::SetParentOverride(std::optional<OverrideNestedFadeGroup> value) {
  parentOverride = value ? std::move(*value) : OverrideNestedFadeGroup{};
  parentIsValid = false;
  UpdateParent();
}

// ---- lifecycle ----------------------------------------------------------------------------

void NestedFadeGroupBase::OnCreate() {
  // An enabled override without a group makes GetParentGroup answer null, so an excluded component
  // fades by its own alpha alone.
  if (exclude) {
    parentOverride = OverrideNestedFadeGroup{};
    parentOverride.IsEnabled = true;
    exclude = false;
  }
  parentIsValid = false;
}

void NestedFadeGroupBase::OnEnable() {
  // OnStart makes the first subscription; later enables repeat it because OnDisable left the hub.
  if (started) SubscribeToHub();
  // With the remembered override cleared, an enabled override looks changed to the next
  // OnLateUpdate, which then resolves the parent again.
  previousParentOverrideEnabled = false;
  previousAlpha = -1.0f;
  previousParentOverrideValue.Reset();
  // UpdateParent answers true only when SetParent has already refreshed, so the refresh here
  // covers just the unchanged case.
  if (!UpdateParent()) RefreshAlpha(false);
}

void NestedFadeGroupBase::OnStart() {
  started = true;
  SubscribeToHub();
  OnLateUpdate();
}

// Leaves only the hub: the registration with the parent group stays, and so does the resolved
// parent.
void NestedFadeGroupBase::OnDisable() { UnsubscribeFromHub(); }

void NestedFadeGroupBase::OnDestroy() { UnsubscribeFromParent(); }

void NestedFadeGroupBase::OnParentChanged() {
  // While disabled, UpdateParent returns before touching the flag, so a move made in that time is
  // resolved by the next OnEnable.
  parentIsValid = false;
  UpdateParent();
}

void NestedFadeGroupBase::SubscribeToHub() {
  NestedFadeGroupBaseCallbackHooks::Instance()->OnLateUpdate.Subscribe({this, &NestedFadeGroupBase::OnLateUpdate});
}

void NestedFadeGroupBase::UnsubscribeFromHub() {
  // At teardown the hub may be gone already; there is nothing to leave then.
  if (!NestedFadeGroupBaseCallbackHooks::Exists()) return;
  NestedFadeGroupBaseCallbackHooks::Instance()->OnLateUpdate.Unsubscribe({this, &NestedFadeGroupBase::OnLateUpdate});
}

void NestedFadeGroupBase::OnLateUpdate() {
  // Smaller steps are not lost: previousAlpha stays put until the difference passes the threshold.
  // Two writes of +0.00006 are ignored once, then pushed together as 0.00012.
  if (previousAlpha < 0.0f || std::fabs(previousAlpha - alpha) > 0.0001f) {
    previousAlpha = alpha;
    RefreshAlpha(false);
  }
  if (parentOverride.IsEnabled != previousParentOverrideEnabled ||
      parentOverride.Value != previousParentOverrideValue) {
    previousParentOverrideEnabled = parentOverride.IsEnabled;
    previousParentOverrideValue = parentOverride.Value;
    SetParentOverride(parentOverride);
  }
}

// ---- parent ---------------------------------------------------------------------------------

void NestedFadeGroupBase::UpdateAndRefresh(bool forced) {
  if (forced) parentIsValid = false;
  if (!UpdateParent()) RefreshAlpha(false);
}

bool NestedFadeGroupBase::UpdateParent() {
  if (!Enabled() || parentIsValid) return false;
  // Set whatever the search finds, so a component without a group does not walk up the tree again
  // until something invalidates it.
  parentIsValid = true;
  return SetParent(GetParentGroup());
}

// An enabled override wins even when its group is null. Otherwise the walk starts at the own
// object, so a binding beside a group belongs to that group, while the group itself skips to the
// next one above. Disabled groups are passed over.
NestedFadeGroup* NestedFadeGroupBase::GetParentGroup() const {
  if (parentOverride.IsEnabled) return parentOverride.Value.Get();
  for (engine::Transform* t = &Transform(); t != nullptr; t = t->Parent()) {
    auto* group = t->Object().Get<NestedFadeGroup>();
    if (group != nullptr && group->Enabled() && group != this) return group;
  }
  return nullptr;
}

bool NestedFadeGroupBase::SetParent(NestedFadeGroup* parentGroup) {
  // Never our own parent: a group handed itself (its override naming it) stays without one.
  if (parentGroup == this) parentGroup = nullptr;
  const engine::Ref<NestedFadeGroup> next(parentGroup);
  if (next != parentGroup_) {
    // Must run before parentGroup_ is replaced, since it finds the old group through that
    // reference.
    UnsubscribeFromParent();
    parentGroup_ = next;
    hasParent = parentGroup != nullptr;
    if (hasParent) lastParentTotal_ = parentGroup->AlphaTotal();
    SubscribeToParent();
    RefreshAlpha(false);
    return true;
  }
  // Same parent, but the registration may have been dropped; this restores it and does nothing
  // when there is no parent.
  if (!isSubscribedToParent) SubscribeToParent();
  return false;
}

void NestedFadeGroupBase::SubscribeToParent() {
  NestedFadeGroup* parent = parentGroup_.Get();
  if (parent == nullptr || isSubscribedToParent) return;
  parent->AddChild(this);
  isSubscribedToParent = true;
}

void NestedFadeGroupBase::UnsubscribeFromParent() {
  if (NestedFadeGroup* parent = parentGroup_.Get()) parent->RemoveChild(this);
  isSubscribedToParent = false;
}

// ---- alpha ----------------------------------------------------------------------------------

void NestedFadeGroupBase::RefreshAlpha(bool forced) {
  float parentAlpha = 1.0f;
  // hasParent stays true after the group is destroyed, so its last total keeps applying instead of
  // jumping to 1. With a last total of 0.5 and an own alpha of 0.5, the result stays 0.25.
  if (hasParent) {
    if (NestedFadeGroup* parent = parentGroup_.Get()) lastParentTotal_ = parent->AlphaTotal();
    parentAlpha = lastParentTotal_;
  }
  UpdateAlpha(parentAlpha, forced);
}

void NestedFadeGroupBase::UpdateAlpha(float parentAlpha, bool forced) {
  if (hasParent) lastParentTotal_ = parentAlpha;
  // An inactive object keeps its old total and pushes nothing; only the parent's total is
  // remembered for later.
  if (!Object().OwnActive()) return;
  GetMissingReferences();
  // Comes after GetMissingReferences, so the target is known, and before the total is computed, so
  // an alpha taken from the target counts in it. The flag is shared by all components and is
  // cleared first, so a refresh from inside the call does not repeat it.
  if (QueuedOnComponentAdded) {
    QueuedOnComponentAdded = false;
    OnComponentAdded();
  }
  const float total = alpha * parentAlpha * ExtraAlpha();
  // Stored before the push, so code reached from OnAlphaChanged already reads the new total from
  // AlphaTotal.
  alphaTotal_ = total;
  if (forced || total != internalAlphaTotal) {
    internalAlphaTotal = total;
    OnAlphaChanged(total);
  }
}

bool NestedFadeGroupBase::HasTarget(bool present, std::string_view targetKind) {
  if (present) return true;
  if (!warnedMissingTarget_) {
    warnedMissingTarget_ = true;
    engine::Log::Warning(engine::Format("{0} on \"{1}\" has no {2}: its alpha is not applied", TypeName(),
                                        Object().name, targetKind),
                         this);
  }
  return false;
}

// ---- timed fade -----------------------------------------------------------------------------

void NestedFadeGroupBase::TakeFadeCallback(bool completed) {
  // The callback is taken out before it is called, so one that starts another fade does not have
  // its new callback wiped afterwards.
  FadeCallback callback = std::move(fadeCallback);
  fadeCallback = nullptr;
  if (callback) callback(completed);
}

float NestedFadeGroupBase::FadeTo(float toAlpha, float fadeTime, std::optional<engine::Curve> curve,
                                  bool isRealtime, FadeCallback callback) {
  if (fadeRoutine) StopRoutine(fadeRoutine);
  fadeRoutine = {};
  // The interrupted fade's callback hears false before the new one takes its place.
  TakeFadeCallback(false);
  fadeCallback = std::move(callback);

  if (fadeTime > 0.0f && Object().ActiveInTree()) {
    fadeStartAlpha = alpha;
    fadeToAlpha = toAlpha;
    SharedUtils::Extensions::Handler tick;
    // A curve runs for its full time even when the alpha is already at the target. Its output is
    // clamped, so it cannot overshoot: fading from 1 to 0, a curve value of 0.25 gives 0.75, and
    // 1.2 gives 0.
    if (curve) {
      tick = [this, c = std::move(*curve)](float f) {
        SetAlphaSelf(fadeStartAlpha + (fadeToAlpha - fadeStartAlpha) * engine::Math::Clamp01(c.Evaluate(f)));
      };
    } else if (std::fabs(alpha - toAlpha) > engine::Math::Epsilon) {
      tick = [this](float f) {
        SetAlphaSelf(fadeStartAlpha + engine::Math::Clamp01(f) * (fadeToAlpha - fadeStartAlpha));
      };
    }
    if (tick) {
      fadeRoutine = SharedUtils::Extensions::StartTimerRoutine(
          *this, 0.0f, fadeTime, std::move(tick), {},
          [this] {
            // Cleared before the callback runs, so the handle of a fade started there is not
            // overwritten.
            fadeRoutine = {};
            TakeFadeCallback(true);
          },
          isRealtime);
      return fadeTime;
    }
  }

  // The callback gets true before FadeTo returns, so callers must have their state ready
  // beforehand.
  SetAlphaSelf(toAlpha);
  TakeFadeCallback(true);
  return 0.0f;
}

}  // namespace Tolvane

using Tolvane::OverrideNestedFadeGroup;

REFLECT_RECORD(Tolvane::OverrideNestedFadeGroup) {
  reflect.Field("IsEnabled", static_cast<bool OverrideNestedFadeGroup::*>(&OverrideNestedFadeGroup::IsEnabled));
  reflect.Field("Value", static_cast<engine::Ref<Tolvane::NestedFadeGroup> OverrideNestedFadeGroup::*>(
                             &OverrideNestedFadeGroup::Value));
}

REFLECT_TYPE(Tolvane::NestedFadeGroupBase, engine::Component) {
  REFLECT_NO_FACTORY();
  REFLECT_FIELD(alpha);
  REFLECT_FIELD(exclude);
  REFLECT_FIELD(parentOverride);
  // Writes through this property refresh at once, while writes to the alpha field wait for the
  // after-frame poll.
  REFLECT_PROPERTY(AlphaSelf, AlphaSelf, SetAlphaSelf);
  REFLECT_READONLY_PROPERTY(AlphaTotal, AlphaTotal);
  REFLECT_OVERLOAD(FadeToZero, float (Self::*)(float));
  REFLECT_OVERLOAD(FadeToOne, float (Self::*)(float));
}
