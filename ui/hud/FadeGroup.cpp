/*
 * Drives one fade at a time from a state and a timer. FadeUp counts the timer up from 0, and both
 * fade-downs count it down from their duration; OnFrame turns it into a blend between downAlpha
 * and fullAlpha and writes that to sprites, labels and nested groups. Animators are told just
 * once, when a fade starts. A new fade replaces the running one, and renderers are switched off
 * only at the end of a fade to nothing or through DisableRenderers.
 */
#include "ui/hud/FadeGroup.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "engine/text/TextLabel.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"
#include "ui/screens/InvAnimateUpAndDown.h"

REFLECT_TYPE(FadeGroup, engine::Component) {
  REFLECT_FIELD(spriteRenderers);
  REFLECT_FIELD(texts);
  REFLECT_FIELD(animators);
  REFLECT_FIELD(nestedFadeGroupBases);
  REFLECT_FIELD(fadeInTime);
  REFLECT_FIELD(fadeOutTime);
  REFLECT_FIELD(fadeOutTimeFast);
  REFLECT_FIELD(isRealtime);
  REFLECT_FIELD(fullAlpha);
  REFLECT_FIELD(downAlpha);
  REFLECT_FIELD(disableRenderersOnEnable);
  REFLECT_FIELD_NOSAVE(state);
  REFLECT_FIELD_NOSAVE(timer);
  REFLECT_FIELD_NOSAVE(currentAlpha);
  REFLECT_FIELD_NOSAVE(currentFadeOutDuration);
  REFLECT_METHOD(FadeUp);
  REFLECT_METHOD(FadeDown);
  REFLECT_METHOD(FadeDownFast);
  REFLECT_METHOD(DisableRenderers);
}

namespace {

constexpr int Idle = 0;
constexpr int FadingUp = 1;
constexpr int FadingDown = 2;

// A label's own renderer, or, when it has children (its fallback parts among them), every text
// and mesh renderer on it and its active descendants. Sprites under a label are not its parts.
void SetLabelRenderers(engine::TextLabel& label, bool enabled) {
  engine::SceneObject& object = label.Object();
  if (object.Transform().ChildCount() == 0) {
    label.SetEnabled(enabled);
    return;
  }
  for (engine::Renderer* renderer : object.GetAllInChildren<engine::Renderer>(false)) {
    if (dynamic_cast<engine::SpriteDraw*>(renderer) == nullptr) renderer->SetEnabled(enabled);
  }
}

}  // namespace

void FadeGroup::OnCreate() { currentFadeOutDuration = fadeOutTime; }

void FadeGroup::OnEnable() {
  if (disableRenderersOnEnable) DisableRenderers();
}

void FadeGroup::FadeUp() {
  state = FadingUp;
  timer = 0.0f;
  for (const engine::Ref<engine::SpriteDraw>& each : spriteRenderers) {
    if (engine::SpriteDraw* sprite = each.Get()) {
      // Alpha is cleared before the renderer is switched on, so that an old alpha does not show.
      // Nested groups are left out here and get their first alpha from OnFrame.
      sprite->color.a = 0.0f;
      sprite->SetEnabled(true);
    }
  }
  for (const engine::Ref<engine::TextLabel>& each : texts) {
    if (engine::TextLabel* text = each.Get()) {
      text->SetAlpha(0.0f);
      SetLabelRenderers(*text, true);
    }
  }
  for (const engine::Ref<InvAnimateUpAndDown>& each : animators) {
    if (InvAnimateUpAndDown* animator = each.Get()) animator->AnimateUp();
  }
}

void FadeGroup::FadeDown() { StartFadeDown(fadeOutTime); }

void FadeGroup::FadeDownFast() { StartFadeDown(fadeOutTimeFast); }

// Starting the timer at the whole duration puts the blend at fullAlpha, whatever alpha the group
// has now. The duration is stored because the normal and the fast fade share the code in OnFrame.
void FadeGroup::StartFadeDown(float duration) {
  state = FadingDown;
  currentFadeOutDuration = duration;
  timer = duration;
  for (const engine::Ref<InvAnimateUpAndDown>& each : animators) {
    if (InvAnimateUpAndDown* animator = each.Get()) animator->AnimateDown();
  }
}

// Leaves the state and timer alone, so a running fade goes on changing alphas, but the sprites
// switched off here come back only with FadeUp.
void FadeGroup::DisableRenderers() {
  for (const engine::Ref<engine::SpriteDraw>& each : spriteRenderers) {
    if (engine::SpriteDraw* sprite = each.Get()) sprite->SetEnabled(false);
  }
  for (const engine::Ref<engine::TextLabel>& each : texts) {
    if (engine::TextLabel* text = each.Get()) {
      text->SetAlpha(0.0f);
      SetLabelRenderers(*text, false);
    }
  }
  for (const engine::Ref<Tolvane::NestedFadeGroupBase>& each : nestedFadeGroupBases) {
    if (Tolvane::NestedFadeGroupBase* nested = each.Get()) nested->SetAlphaSelf(0.0f);
  }
}

void FadeGroup::OnFrame() {
  if (state == Idle) return;
  const float delta = isRealtime ? engine::Time::UnscaledDelta() : engine::Time::Delta();
  float fraction = 0.0f;
  if (state == FadingDown) {
    timer -= delta;
    // A fade-out time of 0 or less has nothing to blend over (0 / 0 on a frame of no time).
    if (timer < 0.0f || currentFadeOutDuration <= 0.0f) {
      state = Idle;
      timer = 0.0f;
      // With a downAlpha above 0 the group stays dimly visible, so its renderers must stay on.
      if (downAlpha > 0.0f) {
        SetAlpha(downAlpha);
      } else {
        DisableRenderers();
      }
      return;
    }
    fraction = timer / currentFadeOutDuration;
  } else {
    timer += delta;
    if (timer > fadeInTime || fadeInTime <= 0.0f) {
      timer = fadeInTime;
      state = Idle;
      SetAlpha(fullAlpha);
      return;
    }
    fraction = timer / fadeInTime;
  }
  // With downAlpha 0.2, fullAlpha 1 and a timer of 0.05 out of 0.2, the fraction is 0.25 and the
  // alpha 0.2 + 0.25 * 0.8 = 0.4, in both directions.
  currentAlpha = downAlpha + engine::Math::Clamp01(fraction) * (fullAlpha - downAlpha);
  SetAlpha(currentAlpha);
}

// Sets alpha without enabling any sprite, so FadeUp must have switched them on first.
void FadeGroup::SetAlpha(float alpha) {
  for (const engine::Ref<engine::SpriteDraw>& each : spriteRenderers) {
    if (engine::SpriteDraw* sprite = each.Get()) sprite->color.a = alpha;
  }
  for (const engine::Ref<engine::TextLabel>& each : texts) {
    if (engine::TextLabel* text = each.Get()) text->SetAlpha(alpha);
  }
  for (const engine::Ref<Tolvane::NestedFadeGroupBase>& each : nestedFadeGroupBases) {
    if (Tolvane::NestedFadeGroupBase* nested = each.Get()) nested->SetAlphaSelf(alpha);
  }
}
