/*
 * Takes a glob from falling to landed to broken, tracked by two flags that OnEnable resets.
 * Directional collision events lead to Land, which probes the ground with two rays and either
 * plays the landing animation or starts Burst. Once it has landed, contacts with the glob or its
 * child trigger make it wobble, and the nail makes it burst. OnStart subscribes to both event
 * sources and OnDestroy removes the same handlers.
 */
#include "world/props/GlobControl.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Bounds.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "foundation/Extensions.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "world/props/GlobalPrefabDefaults.h"
#include "world/triggers/TriggerEnterEvent.h"

REFLECT_TYPE(GlobControl, engine::Component) {
  REFLECT_FIELD(rend);
  REFLECT_FIELD(minScale);
  REFLECT_FIELD(maxScale);
  REFLECT_FIELD(landAnim);
  REFLECT_FIELD(wobbleAnim);
  REFLECT_FIELD(breakAnim);
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(breakSound);
  REFLECT_FIELD(bloodColorOverride);
  REFLECT_FIELD(splatChild);
  REFLECT_FIELD(groundCollider);
  REFLECT_FIELD_NOSAVE(landed);
  REFLECT_FIELD_NOSAVE(broken);
}

namespace {
// A mask with only bit 8 set, so the rays test layer 8 alone.
constexpr uint32_t TerrainMask = 1u << 8;
}

void GlobControl::OnCreate() { anim = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>()); }

void GlobControl::OnEnable() {
  const float scale = engine::Random::Float(minScale, maxScale);
  Transform().SetLocalScale({scale, scale, 1.0f});
  if (splatChild) splatChild->SetActive(false);
  landed = false;
  broken = false;
}

void GlobControl::OnStart() {
  if (CollisionEnterEvent* own = Object().Get<CollisionEnterEvent>()) {
    // Kept so that OnDestroy can unsubscribe from the same component, if it still exists.
    reporter = engine::Ref<CollisionEnterEvent>(own);
    own->OnCollisionEnteredDirectional.Add(*this, &GlobControl::OnCollisionDirectional);
  }
  if (TriggerEnterEvent* trigger = Object().GetInChildren<TriggerEnterEvent>()) {
    childTrigger = engine::Ref<TriggerEnterEvent>(trigger);
    trigger->OnTriggerEntered.Add(*this, &GlobControl::OnChildTriggerEntered);
  }
}

void GlobControl::OnDestroy() {
  if (CollisionEnterEvent* own = reporter.Get()) {
    own->OnCollisionEnteredDirectional.Remove(*this, &GlobControl::OnCollisionDirectional);
  }
  if (TriggerEnterEvent* trigger = childTrigger.Get()) {
    trigger->OnTriggerEntered.Remove(*this, &GlobControl::OnChildTriggerEntered);
  }
}

void GlobControl::OnCollisionDirectional(CollisionEnterEvent::Direction direction, const engine::Contact2D&) {
  if (landed) return;
  CollisionEnterEvent* own = reporter.Get();
  if (direction != CollisionEnterEvent::Direction::Bottom) {
    // Keep looking at the continuing contact until the bottom touches.
    if (own != nullptr) own->doCollisionStay = true;
    return;
  }
  // Set before Land, and tested at the top, so Land runs at most once per enable.
  landed = true;
  if (own != nullptr) own->doCollisionStay = false;
  Land();
}

void GlobControl::Land() {
  if (CheckGround()) {
    if (anim) anim->Play(landAnim);
  } else {
    StartRoutine(Burst());
  }
}

bool GlobControl::CheckGround() const {
  const engine::Shape2D* collider = groundCollider.Get();
  // With no collider to measure, the ground counts as present and the glob settles.
  if (collider == nullptr) return true;
  const engine::Bounds bounds = collider->Bounds();
  const engine::Vec3 min = bounds.Min();
  const engine::Vec3 max = bounds.Max();
  // The rays start at the collider's top and reach 0.25 below its bottom: a collider 1 high gets
  // rays 1.25 long.
  const float length = (max.y - min.y) + 0.25f;
  const engine::Vec2 down{0.0f, -1.0f};
  // Each ray is set 0.1 inside a side edge, and a single miss is enough to make the glob burst.
  const bool left = static_cast<bool>(engine::Physics2D::Raycast({min.x + 0.1f, max.y}, down, length, TerrainMask));
  const bool right = static_cast<bool>(engine::Physics2D::Raycast({max.x - 0.1f, max.y}, down, length, TerrainMask));
  return left && right;
}

void GlobControl::OnChildTriggerEntered(engine::Shape2D& collider, engine::SceneObject&) {
  if (landed && !broken && collider.Object().Layer() == 11 && anim) anim->Play(wobbleAnim);
}

void GlobControl::OnTriggerBegin(engine::Shape2D& other) {
  if (!landed || broken) return;
  if (other.Object().tag == "Nail Attack") {
    StartRoutine(Burst());
  } else if (other.Object().tag == "HeroBox") {
    if (anim) anim->Play(wobbleAnim);
  }
}

engine::Routine GlobControl::Burst() {
  // Set before the first wait, so that further strikes fail the broken test instead of starting a
  // second burst.
  broken = true;
  const engine::Vec3 position = Transform().Position();
  breakSound.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), position);
  if (GlobalPrefabDefaults* defaults = GlobalPrefabDefaults::Instance()) {
    // Four to five particles before scaling, in a 20-degree fan centred on straight up.
    defaults->SpawnBlood(position, 4, 5, 5.0f, 20.0f, 80.0f, 100.0f, bloodColorOverride);
  }
  if (splatChild) splatChild->SetActive(true);
  // The renderer stays on until the break animation has played, or the animation would not be
  // seen.
  if (anim) co_await Extensions::PlayAnimWait(*anim, breakAnim);
  if (rend) rend->SetEnabled(false);
}
