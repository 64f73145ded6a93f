/*
 * Moves two parts down and up again as a small state machine. OnStart records their resting
 * heights, OnContactBegin turns a landing into state 1, and OnFrame sinks the parts, switches to
 * state 2, raises them and returns to 0. The shared timer counts up while sinking and down while
 * rising, so one formula gives the depth both ways.
 */
#include "world/platforms/LiftPlatform.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

#include "foundation/Collision2DUtils.h"
#include "foundation/Extensions.h"

REFLECT_TYPE(LiftPlatform, engine::Component) {
  REFLECT_FIELD(part1);
  REFLECT_FIELD(part2);
  REFLECT_FIELD(dustParticle);
  REFLECT_FIELD(audioSource);
}

namespace {

constexpr float PressTime = 0.12f;
constexpr float SinkSpeed = 0.75f;
constexpr float DipDepth = 0.09f;
constexpr float PitchMin = 0.85f;
constexpr float PitchMax = 1.15f;

}  // namespace

void LiftPlatform::OnStart() {
  if (const engine::SceneObject* p = part1.Get()) part1_start_y = p->Transform().Position().y;
  if (const engine::SceneObject* p = part2.Get()) part2_start_y = p->Transform().Position().y;
}

// Depth is measured from the recorded heights, not the current ones, so repeated dips add up no
// drift.
void LiftPlatform::PlacePartsAt(float depth) {
  if (engine::SceneObject* p = part1.Get()) Extensions::SetPositionY(p->Transform(), part1_start_y - depth);
  if (engine::SceneObject* p = part2.Get()) Extensions::SetPositionY(p->Transform(), part2_start_y - depth);
}

void LiftPlatform::OnContactBegin(const engine::Contact2D& collision) {
  if (state != 0) return;
  const engine::Shape2D* incoming = collision.OtherCollider();
  if (incoming == nullptr) return;
  const int layer = incoming->Object().Layer();
  if (layer == 16 || layer == 18) return;
  // A normal.y of -1 passes and so does a sideways 0; an upward 1 is refused.
  if (!(Collision2DUtils::GetSafeContact(collision).Normal.y < 0.1f)) return;
  if (engine::SoundSource* source = audioSource.Get()) {
    source->pitch = engine::Random::Float(PitchMin, PitchMax);
    source->Play();
  }
  if (engine::ParticleEmitter* dust = dustParticle.Get()) dust->Play();
  state = 1;
  timer = 0.0f;
}

void LiftPlatform::OnFrame() {
  if (state == 1) {
    if (timer < PressTime) {
      PlacePartsAt(SinkSpeed * timer);
      timer += engine::Time::Delta();
      return;
    }
    // A frame may overshoot the press time, so the lowest point is set exactly: 0.75 * 0.12 =
    // 0.09.
    PlacePartsAt(DipDepth);
    state = 2;
    timer = PressTime;
  }
  // Not an else: the frame that ends the sinking also takes the first rising step, again at depth
  // 0.09.
  if (state == 2) {
    if (timer > 0.0f) {
      PlacePartsAt(SinkSpeed * timer);
      timer -= engine::Time::Delta();
    } else {
      // The timer rarely lands on 0, so the parts are put back exactly before new landings are
      // accepted.
      PlacePartsAt(0.0f);
      state = 0;
    }
  }
}
