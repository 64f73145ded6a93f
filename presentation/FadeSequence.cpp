/*
 * Each frame the child's playing state and a delay timer choose a target of 0 or 1, and the fade
 * moves towards it. The result goes to the child through its controller fade, so sequences can be
 * nested. Begin clears the fade and timer before it starts the child.
 */
#include "presentation/FadeSequence.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(FadeSequence, SkippableSequence) {
  REFLECT_FIELD(childSequence);
  REFLECT_FIELD_NOSAVE(fade);
  REFLECT_FIELD_NOSAVE(fadeByController);
  REFLECT_FIELD(fadeDelay);
  REFLECT_FIELD_NOSAVE(timer);
  REFLECT_FIELD(fadeRate);
  REFLECT_PROPERTY(FadeRate, FadeRate, SetFadeRate);
  REFLECT_PROPERTY(FadeByController, FadeByController, SetFadeByController);
}

void FadeSequence::Begin() {
  fade = 0.0f;
  timer = 0.0f;
  ApplyFade();
  if (SkippableSequence* child = childSequence.Get()) child->Begin();
}

void FadeSequence::OnFrame() {
  const SkippableSequence* child = childSequence.Get();
  const bool childPlays = child != nullptr && child->IsPlaying();
  // The delay counts game time but the fade below uses unscaled time, so a fade under way goes on
  // while game time stands still.
  if (childPlays) timer += engine::Time::Delta();
  const float target = childPlays && timer >= fadeDelay ? 1.0f : 0.0f;
  fade = engine::Math::MoveTowards(fade, target, fadeRate * engine::Time::UnscaledDelta());
  ApplyFade();
}

void FadeSequence::ApplyFade() {
  // The two fades multiply: a half-done fade under a controller value of 0.5 gives the child 0.25.
  if (SkippableSequence* child = childSequence.Get()) child->SetFadeByController(std::clamp(fade * fadeByController, 0.0f, 1.0f));
}

void FadeSequence::SetFadeByController(float value) {
  fadeByController = value;
  ApplyFade();
}

bool FadeSequence::IsPlaying() const {
  const SkippableSequence* child = childSequence.Get();
  return (child != nullptr && child->IsPlaying()) || fade > 0.0f;
}

void FadeSequence::Skip() {
  if (SkippableSequence* child = childSequence.Get()) child->Skip();
}

bool FadeSequence::IsSkipped() const {
  const SkippableSequence* child = childSequence.Get();
  return child != nullptr && child->IsSkipped();
}
