/*
 * Fades all enabled blackouts together, driven by a shared set of mask ids. AddInside and
 * RemoveInside change the set and start fades only when it goes from empty to one mask or from one
 * mask to empty. Each blackout tracks a single fade routine, and a new fade stops the old one and
 * carries on from the value last set.
 */
#include "ui/hud/MaskerBlackout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"

REFLECT_TYPE(MaskerBlackout, engine::Component) {
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD_NOSAVE(lastValue);
}

namespace {

// The constant exists for its initialiser, which hands ResetStatics to the engine before any
// blackout is needed.
const bool maskerBlackoutRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"MaskerBlackout", 0, nullptr, &MaskerBlackout::ResetStatics});
  return true;
}();

}  // namespace

void MaskerBlackout::ResetStatics() {
  _activeBlackouts.clear();
  _insideMasks.clear();
}

void MaskerBlackout::OnEnable() {
  if (engine::SpriteDraw* sprite = spriteRenderer.Get()) sprite->SetEnabled(true);
  // Clears out references to destroyed blackouts before adding this one, so the shared list does
  // not gather dead entries.
  std::erase_if(_activeBlackouts, [](const engine::Ref<MaskerBlackout>& each) { return !each; });
  _activeBlackouts.emplace_back(this);
}

void MaskerBlackout::OnDisable() {
  std::erase_if(_activeBlackouts,
                [this](const engine::Ref<MaskerBlackout>& each) { return !each || each.Get() == this; });
}

bool MaskerBlackout::AddInside(engine::SceneObject* mask, float fadeInTime) {
  if (mask == nullptr) return false;
  const bool added = _insideMasks.insert(mask->InstanceId()).second;
  // Adding A and then B returns true for A and false for B; adding A twice changes nothing, as the
  // set holds each id once.
  if (!added || _insideMasks.size() != 1) return false;
  FadeAll(1.0f, fadeInTime);
  return true;
}

bool MaskerBlackout::RemoveInside(engine::SceneObject* mask, float fadeOutTime) {
  if (mask == nullptr) return false;
  // The erase result is tested first, so a mask that was never inside starts no fade even when the
  // set is already empty.
  if (_insideMasks.erase(mask->InstanceId()) == 0 || !_insideMasks.empty()) return false;
  FadeAll(0.0f, fadeOutTime);
  return true;
}

void MaskerBlackout::SetMaskFade(float value) {
  for (const engine::Ref<MaskerBlackout>& each : _activeBlackouts) {
    if (MaskerBlackout* blackout = each.Get()) {
      // A running fade would overwrite the value on its next step. The mask set is left alone.
      blackout->StopFade();
      blackout->SetValue(value);
    }
  }
}

bool MaskerBlackout::IsAnyFading() {
  return std::any_of(_activeBlackouts.begin(), _activeBlackouts.end(), [](const engine::Ref<MaskerBlackout>& each) {
    const MaskerBlackout* blackout = each.Get();
    return blackout != nullptr && blackout->fadeRoutine.IsRunning();
  });
}

void MaskerBlackout::FadeAll(float target, float time) {
  for (const engine::Ref<MaskerBlackout>& each : _activeBlackouts) {
    if (MaskerBlackout* blackout = each.Get()) blackout->StartFade(target, time);
  }
}

void MaskerBlackout::StartFade(float target, float time) {
  StopFade();
  // This also guards Fade, which divides by the time.
  if (time <= 0.0f) {
    SetValue(target);
    return;
  }
  const engine::RoutineHandle handle = StartRoutine(Fade(target, time));
  // A fade that ended inside the start call leaves nothing running.
  if (handle.IsRunning()) fadeRoutine = handle;
}

void MaskerBlackout::StopFade() {
  if (fadeRoutine.IsRunning()) StopRoutine(fadeRoutine);
  fadeRoutine = {};
}

engine::Routine MaskerBlackout::Fade(float target, float time) {
  // Starting from the current value avoids a jump when a fade is turned round: one stopped at 0.4
  // goes on from 0.4.
  const float start = lastValue;
  float elapsed = 0.0f;
  while (true) {
    elapsed += engine::Time::Delta();
    SetValue(engine::Math::Lerp(start, target, elapsed / time));
    if (elapsed >= time) break;
    co_await engine::NextFrame{};
  }
  // Lands exactly on the target, whatever the last frame overshot.
  SetValue(target);
  fadeRoutine = {};
}

void MaskerBlackout::SetValue(float value) {
  lastValue = value;
  if (engine::SpriteDraw* sprite = spriteRenderer.Get()) sprite->color.a = value;
}
