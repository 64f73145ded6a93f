/*
 * Takes a piece from Ready through Shrinking to Concluded, with one timer serving first the rest
 * and then the shrinking. The off-screen count runs beside this and can end the piece from either
 * of the first two states. Both ways meet in Conclude, and enabling the object again starts the
 * cycle afresh.
 */
#include "combat/FinishingRigidBody.h"

#include <algorithm>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "foundation/ObjectPoolExtensions.h"

REFLECT_ENUM(FinishingRigidBody::Conclusions, "FinishingRigidBody.Conclusions") {
  REFLECT_ENUM_VALUE(Disable);
  REFLECT_ENUM_VALUE(Recycle);
  REFLECT_ENUM_VALUE(Destroy);
}

REFLECT_ENUM(FinishingRigidBody::States, "FinishingRigidBody.States") {
  REFLECT_ENUM_VALUE(Ready);
  REFLECT_ENUM_VALUE(Concluded);
  REFLECT_ENUM_VALUE(Shrinking);
}

REFLECT_TYPE(FinishingRigidBody, engine::Component) {
  REFLECT_FIELD(waitDuration);
  REFLECT_FIELD(shrinkDuration);
  REFLECT_FIELD(conclusion);
  REFLECT_FIELD(persistOffScreen);
}

void FinishingRigidBody::Reset() {
  waitDuration = 8.0f;
  shrinkDuration = 1.0f;
  conclusion = Conclusions::Disable;
}

void FinishingRigidBody::OnCreate() {
  rend = engine::Ref<engine::Renderer>(Object().Get<engine::Renderer>());
  body = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
}

void FinishingRigidBody::OnEnable() {
  state = States::Ready;
  timer = 0.0f;
  framesOffscreen = 0;
}

void FinishingRigidBody::OnFrame() {
  // The off-screen count goes by frames, not time, so without this return a paused game would
  // still use it up.
  if (!(engine::Time::TimeScale() > 0.0f)) return;
  const float delta = engine::Time::Delta();
  if (state == States::Ready) {
    const engine::Body2D* b = body.Get();
    // Rest adds up over the piece's life; moving again does not start the count over.
    if (b != nullptr && b->IsSleeping()) {
      timer += delta;
      if (timer > waitDuration) {
        // The shrinking phase counts with the same timer and must start from zero.
        timer = 0.0f;
        state = States::Shrinking;
        shrinkStartScale = Transform().LocalScale();
      }
    }
  } else if (state == States::Shrinking) {
    timer += delta;
    if (timer > shrinkDuration) {
      Conclude();
      return;
    }
    // With a 1 s shrink, 0.25 s in leaves 0.75 of the starting scale. A zero duration skips the
    // division and leaves nothing.
    const float left = 1.0f - std::clamp(shrinkDuration > 0.0f ? timer / shrinkDuration : 1.0f, 0.0f, 1.0f);
    Transform().SetLocalScale(shrinkStartScale * left);
  }
  if (state == States::Concluded) return;
  const engine::Renderer* r = rend.Get();
  if (!persistOffScreen && r != nullptr && !r->IsSeen()) {
    // The tenth unseen frame in a row concludes the piece; being seen once in between starts the
    // count over.
    if (++framesOffscreen >= OffscreenFramesToConclude) Conclude();
  } else {
    framesOffscreen = 0;
  }
}

void FinishingRigidBody::Conclude() {
  // Gives back the full size before the ending, so a piece that is reused does not return
  // shrunken. In Ready no scale has been captured yet, hence the test.
  if (state == States::Shrinking) Transform().SetLocalScale(shrinkStartScale);
  state = States::Concluded;
  switch (conclusion) {
    case Conclusions::Disable:
      Object().SetActive(false);
      break;
    case Conclusions::Recycle:
      ObjectPoolExtensions::Recycle(&Object());
      break;
    case Conclusions::Destroy:
      engine::Destroy(Object());
      break;
  }
}
