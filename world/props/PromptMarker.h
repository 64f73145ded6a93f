#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class SceneObject;
}
class FadeGroup;
class GameManager;
class SpriteAnimator;

// The pooled label above an interactive thing while the hero stands near it. It hides itself
// when its owner goes away and goes back to the pool once faded out, or when the level unloads.
class PromptMarker final : public engine::Component {
 public:
  // Its children are the label variants, one per label name.
  engine::Ref<engine::SceneObject> labels;
  engine::Ref<engine::SceneObject> owner;
  bool isVisible = false;

  void Show();
  void Hide();
  // Only the child named `labelName` stays active.
  void SetLabel(const std::string& labelName);
  void SetOwner(engine::SceneObject* obj);
  void RecycleOnLevelLoad();

  // Whether a return to the pool is still due.
  bool RecyclePending() const { return recycleRoutine_.IsRunning(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  REFLECT_FRIEND;

  engine::Routine RecycleAfter(float seconds);
  void CancelRecycle();

  engine::Ref<FadeGroup> fadeGroup;
  engine::Ref<SpriteAnimator> anim;
  engine::RoutineHandle recycleRoutine_;
  engine::Ref<GameManager> gm_;
  engine::Event<>::Token unloadToken_ = 0;
};
