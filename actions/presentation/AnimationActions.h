#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/tween/Ease.h"

namespace engine {
class StateAnimator;
}
class SpriteAnimator;

// Switches the state animator of the target on or off.
class SetAnimator final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::BoolParam active;
  void Reset() override;
  void OnEnter() override;
};

// Plays an animator state and sends `finishEvent` once the state's length has passed. The
// animator reports a new state only from its next update, so the first frame only waits.
class AnimatorPlayStateWait final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::StringParam stateName;
  engine::EventRef finishEvent;
  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::StateAnimator> animator_;
  bool waitedOneFrame_ = false;
  bool hasResumeTime_ = false;
  float resumeTime_ = 0.0f;
};

// Plays a clip of the sprite animator from its start; with `doNotResetCurrentClip` a clip of
// that name already current keeps playing.
class SpritePlayAnimationV2 final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::StringParam animLibName;
  engine::StringParam clipName;
  bool doNotResetCurrentClip = false;
  void Reset() override;
  void OnEnter() override;

 private:
  engine::Ref<SpriteAnimator> animator_;
};

class SpritePlayFrame final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::IntParam frame;
  void Reset() override;
  void OnEnter() override;
};

// Gives the toolkit sprite a random sprite of the collection that `spriteCollection` carries.
class SpriteSetIdRandom final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam spriteCollection;
  void Reset() override;
  void OnEnter() override;
};

// Rebuilds toolkit sprite meshes now, ahead of a reveal, so none is rebuilt when they show.
class PreBuildSprites final : public engine::Action {
 public:
  engine::ObjectParam gameObject;
  bool useChildren = false;
  void Reset() override;
  void OnEnter() override;
};

// Fades an object's colour through the tweening package.
class TweenFadeTo final : public engine::Action {
 public:
  // The tween base's settings.
  engine::EventRef startEvent;
  engine::EventRef finishEvent;
  bool realTime = false;
  bool stopOnExit = false;
  bool loopDontFinish = true;

  engine::OwnerObject gameObject;
  engine::StringParam id;
  engine::FloatParam alpha;
  engine::BoolParam includeChildren;
  engine::StringParam namedValueColor;
  engine::FloatParam time;
  engine::FloatParam delay;
  engine::Ease easeType = engine::Ease::Linear;
  engine::Loop loopType = engine::Loop::None;

  void Reset() override;
  void OnEnter() override;
  void OnExit() override;

 private:
  engine::Ref<engine::SceneObject> tweened_;
  bool looping_ = false;
};

// Covers the screen in `color`, waits `delay`, then clears it over `time`. The delay counts
// once per fade: a stay left during the fade fades at once on the next entry.
class CameraFadeInWithDelay final : public engine::Action {
 public:
  engine::ColorParam color;
  engine::FloatParam delay;
  engine::FloatParam time;
  engine::EventRef finishEvent;
  bool realTime = false;
  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnFrame() override;
  void OnGui() override;

  // Working values, readable by tools.
  float startTime = 0.0f;
  float timeElapsed = 0.0f;
  engine::Color currentColor;
  bool delayPassed = false;
};

// Tells every machine, then pushes every grass tuft.
class ShakeAllGrass final : public engine::Action {
 public:
  static constexpr const char* EventName = "SHAKE ALL GRASS";
  void OnEnter() override;
};

// Kept for scene data: writes neither output.
class GetCameraPixelDimensions final : public engine::Action {
 public:
  engine::FloatParam cameraWidth;
  engine::FloatParam cameraHeight;
  bool everyFrame = false;
  void Reset() override;
  void OnEnter() override;
};
