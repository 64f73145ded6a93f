/*
 * Tracks how deep the player is inside two nested circles through enterCount: 0 outside, 1 in the
 * outer, 2 in the inner. Going from 1 to 2 plays Show, and going from 1 to 0 plays Hide. Moving
 * back from 2 to 1 changes only the count, so wavering at the inner edge does not hide the
 * scenery.
 */
#include "presentation/SceneryTriggerCircle.h"

#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleShape.h"
#include "engine/reflect/Reflect.h"
#include "flow/GlobalEnums.h"

namespace {

bool IsPlayer(const engine::Shape2D& other) {
  return other.Object().Layer() == static_cast<int>(GlobalEnums::PhysLayers::PLAYER);
}

}  // namespace

void SceneryTriggerCircle::OnCreate() {
  // Cleared first so that the count checked below covers only the circles found now.
  col2ds.clear();
  for (engine::CircleShape* circle : Object().GetAllInChildren<engine::CircleShape>()) {
    col2ds.emplace_back(circle);
  }
  animator = engine::Ref<engine::StateAnimator>(Object().GetInChildren<engine::StateAnimator>());
  // The count logic identifies circles only by order of entry, so a third one would break the
  // meaning of 1 and 2.
  if (col2ds.size() != 2) {
    engine::Log::Error("Scenery Trigger requires exactly two Collider components attached to work correctly.", this);
    Object().SetActive(false);
  }
}

void SceneryTriggerCircle::OnTriggerBegin(engine::Shape2D& other) {
  if (!IsPlayer(other)) return;
  if (enterCount == 0) {
    enterCount = 1;
  } else if (enterCount == 1) {
    active_ = true;
    if (engine::StateAnimator* a = animator.Get()) a->Play("Show");
    Play(activateSound);
    enterCount = 2;
  }
}

void SceneryTriggerCircle::OnTriggerStay(engine::Shape2D& other) {
  // Covers a player who is already inside when no begin event has been counted; it never raises
  // the count past 1.
  if (IsPlayer(other) && enterCount == 0) enterCount = 1;
}

void SceneryTriggerCircle::OnTriggerEnd(engine::Shape2D& other) {
  if (!IsPlayer(other)) return;
  if (enterCount == 2) {
    enterCount = 1;
  } else if (enterCount == 1) {
    active_ = false;
    if (engine::StateAnimator* a = animator.Get()) a->Play("Hide");
    Play(deactivateSound);
    enterCount = 0;
  }
}

void SceneryTriggerCircle::Play(engine::Ref<engine::SoundClip>& clip) {
  engine::SoundSource* source = audioSource.Get();
  if (source == nullptr || !clip) return;
  // The new pitch, up to 15 percent either way, remains on the source until something sets it
  // again.
  RandomizePitch(*source, 0.85f, 1.15f);
  source->PlayOnce(clip);
}

void SceneryTriggerCircle::RandomizePitch(engine::SoundSource& source, float min, float max) {
  source.pitch = engine::Random::Float(min, max);
}

void SceneryTriggerCircle::ResetPitch(engine::SoundSource& source) { source.pitch = 1.0f; }

REFLECT_TYPE(SceneryTriggerCircle, engine::Component) {
  REFLECT_FIELD(animator);
  REFLECT_FIELD(col2ds);
  REFLECT_FIELD(enterCount);
  REFLECT_READONLY_PROPERTY(active, active);
  REFLECT_FIELD(audioSource);
  REFLECT_FIELD(activateSound);
  REFLECT_FIELD(deactivateSound);
}
