/*
 * Takes a pooled marker from Show, through its fade, back to the pool. Hide starts the fade and a
 * routine that recycles the object once the fade time has passed; OnFrame calls Hide itself when
 * the owner is gone or inactive. recycleRoutine_ holds the pending return, and both Show and Hide
 * cancel it first, so at most one is due at a time.
 */
#include "world/props/PromptMarker.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPoolExtensions.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "ui/hud/FadeGroup.h"

REFLECT_TYPE(PromptMarker, engine::Component) {
  REFLECT_FIELD(labels);
  REFLECT_FIELD_NOSAVE(owner);
  REFLECT_FIELD_NOSAVE(isVisible);
  REFLECT_METHOD(Show);
  REFLECT_METHOD(Hide);
  REFLECT_METHOD(SetLabel);
  REFLECT_METHOD(RecycleOnLevelLoad);
}

void PromptMarker::OnCreate() {
  anim = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>());
  if (engine::SceneObject* l = labels.Get()) fadeGroup = engine::Ref<FadeGroup>(l->Get<FadeGroup>());
}

void PromptMarker::OnStart() {
  if (GameManager* gm = GameManager::instance()) {
    gm_ = engine::Ref<GameManager>(gm);
    // The callback captures this, so OnDestroy takes it off again with the saved token.
    unloadToken_ = gm->UnloadingLevel.Add(*this, [this] { RecycleOnLevelLoad(); });
  }
}

void PromptMarker::OnDestroy() {
  if (GameManager* gm = gm_.Get()) gm->UnloadingLevel.Remove(unloadToken_);
  gm_ = engine::Ref<GameManager>();
  unloadToken_ = 0;
}

void PromptMarker::OnEnable() {
  if (SpriteAnimator* a = anim.Get()) a->Play("Blank");
}

void PromptMarker::OnFrame() {
  if (!isVisible) return;
  const engine::SceneObject* o = owner.Get();
  // A marker without an owner counts as abandoned and hides on its next frame. Since Hide clears
  // the owner, SetOwner is needed again for each showing.
  if (o == nullptr || !o->ActiveInTree()) Hide();
}

void PromptMarker::Show() {
  // Shown again before it faded out: it stays out of the pool.
  CancelRecycle();
  if (SpriteAnimator* a = anim.Get()) a->Play("Up");
  engine::Vec3 position = Transform().Position();
  position.z = 0.0f;
  Transform().SetPosition(position);
  if (FadeGroup* group = fadeGroup.Get()) group->FadeUp();
  isVisible = true;
}

void PromptMarker::Hide() {
  if (SpriteAnimator* a = anim.Get()) a->Play("Down");
  FadeGroup* group = fadeGroup.Get();
  if (group != nullptr) group->FadeDown();
  owner = engine::Ref<engine::SceneObject>();
  isVisible = false;
  CancelRecycle();
  // A marker already back in the pool has nothing left to return.
  if (!Object().ActiveInTree()) return;
  // The wait lasts as long as the fade-out, so the label is not recycled while still visible.
  // Without a fade group it is zero.
  recycleRoutine_ = StartRoutine(RecycleAfter(group != nullptr ? group->fadeOutTime : 0.0f));
}

void PromptMarker::SetLabel(const std::string& labelName) {
  engine::SceneObject* l = labels.Get();
  if (l == nullptr) return;
  engine::Transform& parent = l->Transform();
  for (int i = 0; i < parent.ChildCount(); ++i) {
    engine::SceneObject& child = parent.Child(i)->Object();
    // A name that matches no child switches every label off.
    child.SetActive(child.name == labelName);
  }
}

void PromptMarker::SetOwner(engine::SceneObject* obj) { owner = engine::Ref<engine::SceneObject>(obj); }

void PromptMarker::RecycleOnLevelLoad() {
  // An object whose own flag is off is taken to be in the pool already and is not recycled twice.
  if (Object().OwnActive()) ObjectPoolExtensions::Recycle(&Object());
}

engine::Routine PromptMarker::RecycleAfter(float seconds) {
  co_await engine::WaitSeconds(seconds);
  // Cleared before recycling, so a CancelRecycle reached from there finds no routine to stop.
  recycleRoutine_ = engine::RoutineHandle();
  ObjectPoolExtensions::Recycle(&Object());
}

void PromptMarker::CancelRecycle() {
  if (!recycleRoutine_) return;
  StopRoutine(recycleRoutine_);
  recycleRoutine_ = engine::RoutineHandle();
}
