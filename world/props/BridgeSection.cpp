/*
 * A section starts at a hidden depth and is brought forward by Open, either at once or through two
 * chained routines. Rise waits according to the distance from the lever, and Fence follows after a
 * fixed delay.
 */
#include "world/props/BridgeSection.h"

#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "world/props/BridgeLever.h"

REFLECT_TYPE(BridgeSection, engine::Component) {
  REFLECT_FIELD(sectionAnim);
  REFLECT_FIELD(fenceAnim);
  REFLECT_FIELD(fenceRenderer);
  REFLECT_FIELD(source);
  REFLECT_FIELD(fenceSource);
}

namespace {

constexpr float HiddenZ = 0.036f;
constexpr float RaisedZ = 0.001f;
constexpr float RiseDelay = 0.25f;
constexpr float RiseDelayPerUnit = 0.1f;
constexpr float FenceDelay = 2.5f;

void Play(const engine::Ref<SpriteAnimator>& animator, const char* clip) {
  if (SpriteAnimator* a = animator.Get()) a->Play(clip);
}

}  // namespace

// Hiding happens on creation because the lever may call Open from its OnStart; hiding any later
// could undo that raise.
void BridgeSection::OnCreate() { SetZ(HiddenZ); }

void BridgeSection::SetZ(float z) {
  engine::Vec3 position = Transform().Position();
  position.z = z;
  Transform().SetPosition(position);
}

void BridgeSection::Open(BridgeLever& lever, bool playAnim) {
  if (!playAnim) {
    Play(sectionAnim, "Bridge Activated");
    Play(fenceAnim, "Fence Activated");
    if (engine::Renderer* r = fenceRenderer.Get()) r->SetEnabled(true);
    SetZ(RaisedZ);
    return;
  }
  const engine::Vec3 here = Transform().Position();
  const engine::Vec3 there = lever.Transform().Position();
  // Depth is left out, so the hidden z has no effect on the timing.
  const float distance = std::hypot(here.x - there.x, here.y - there.y);
  // A section 10 units away waits 0.25 + 0.1 * 10 = 1.25 s.
  StartRoutine(Rise(RiseDelay + RiseDelayPerUnit * distance));
}

engine::Routine BridgeSection::Rise(float delay) {
  co_await engine::WaitSeconds(delay);
  // Runs alongside the rise, so the fence appears 2.5 s after it begins: 3.75 s after Open in the
  // 10-unit case.
  StartRoutine(Fence());
  Play(sectionAnim, "Bridge Rise");
  if (engine::SoundSource* s = source.Get()) s->Play();
  SetZ(RaisedZ);
}

engine::Routine BridgeSection::Fence() {
  co_await engine::WaitSeconds(FenceDelay);
  if (engine::Renderer* r = fenceRenderer.Get()) r->SetEnabled(true);
  Play(fenceAnim, "Fence Rise");
  if (engine::SoundSource* s = fenceSource.Get()) s->Play();
}
