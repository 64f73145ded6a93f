/*
 * Drives visuals from state machine states: animators, toolkit sprites, object fades, a
 * full-screen colour cover and the grass. An action with a target looks it up on entry, and the
 * one-step actions do their work there and call Finish. Longer ones carry state into later calls:
 * AnimatorPlayStateWait and CameraFadeInWithDelay keep a clock for OnFrame, while TweenFadeTo
 * hands callbacks to the tween and keeps its object for OnExit.
 */
#include "actions/presentation/AnimationActions.h"

#include <algorithm>
#include <string>

#include "engine/anim/StateAnimator.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Render.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Gui.h"
#include "foundation/FSMUtility.h"
#include "foundation/SpriteAnimation/SpriteAnimationClip.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "world/props/Grass.h"

REFLECT_ACTION(SetAnimator, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(active);
}
REFLECT_ACTION(AnimatorPlayStateWait, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(stateName);
  REFLECT_FIELD(finishEvent);
}
REFLECT_ACTION(SpritePlayAnimationV2, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(animLibName);
  REFLECT_FIELD(clipName);
  REFLECT_FIELD(doNotResetCurrentClip);
}
REFLECT_ACTION(SpritePlayFrame, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(frame);
}
REFLECT_ACTION(SpriteSetIdRandom, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(spriteCollection);
}
REFLECT_ACTION(PreBuildSprites, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(useChildren);
}
REFLECT_ACTION(TweenFadeTo, engine::Action) {
  REFLECT_FIELD(startEvent);
  REFLECT_FIELD(finishEvent);
  REFLECT_FIELD(realTime);
  REFLECT_FIELD(stopOnExit);
  REFLECT_FIELD(loopDontFinish);
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(id);
  REFLECT_FIELD(alpha);
  REFLECT_FIELD(includeChildren);
  REFLECT_FIELD(namedValueColor);
  REFLECT_FIELD(time);
  REFLECT_FIELD(delay);
  REFLECT_FIELD(easeType);
  REFLECT_FIELD(loopType);
}
REFLECT_ACTION(CameraFadeInWithDelay, engine::Action) {
  REFLECT_FIELD(color);
  REFLECT_FIELD(delay);
  REFLECT_FIELD(time);
  REFLECT_FIELD(finishEvent);
  REFLECT_FIELD(realTime);
}
REFLECT_ACTION(ShakeAllGrass, engine::Action) {}
REFLECT_ACTION(GetCameraPixelDimensions, engine::Action) {
  REFLECT_FIELD(cameraWidth);
  REFLECT_FIELD(cameraHeight);
  REFLECT_FIELD(everyFrame);
}

using engine::SceneObject;

namespace {
// True only when the parameter is neither absent nor none. TweenFadeTo asks this before reading an
// optional setting, so an unset one falls back to a default.
bool Given(const engine::ParamBase& p) { return !p.IsAbsent() && !p.IsNone(); }
}  // namespace

// ---------------------------------------------------------------------------------------------

void SetAnimator::Reset() {
  target = engine::OwnerObject();
  active = engine::BoolParam(false);
}

void SetAnimator::OnEnter() {
  if (auto* animator = FSMUtility::GetSafe<engine::StateAnimator>(target, *this)) animator->SetEnabled(active.Value());
  Finish();
}

// ---------------------------------------------------------------------------------------------

void AnimatorPlayStateWait::Reset() {
  target = engine::OwnerObject();
  stateName = engine::StringParam(std::string());
  finishEvent = engine::EventRef();
}

// Clears both flags before playing, because the action can be entered again: a stale
// hasResumeTime_ would make the next stay use the old deadline and send its event too early.
void AnimatorPlayStateWait::OnEnter() {
  hasResumeTime_ = false;
  waitedOneFrame_ = false;
  engine::StateAnimator* animator = FSMUtility::GetSafe<engine::StateAnimator>(target, *this);
  animator_ = engine::Ref<engine::StateAnimator>(animator);
  if (animator != nullptr) animator->Play(stateName.Value());
}

void AnimatorPlayStateWait::OnFrame() {
  // The animator switches at its update after this frame's actions: read the length later.
  if (!waitedOneFrame_) {
    waitedOneFrame_ = true;
    return;
  }
  engine::StateAnimator* animator = animator_.Get();
  if (animator != nullptr && !hasResumeTime_) {
    // Taken once only: without the flag the deadline would be worked out again every frame and
    // keep moving ahead of the clock.
    hasResumeTime_ = true;
    resumeTime_ = engine::Time::Now() + animator->CurrentState(0).length;
  }
  if (hasResumeTime_ && engine::Time::Now() >= resumeTime_) SendEvent(finishEvent);
}

// ---------------------------------------------------------------------------------------------

void SpritePlayAnimationV2::Reset() {
  gameObject = engine::OwnerObject();
  animLibName = engine::StringParam(std::string());
  clipName = engine::StringParam(std::string());
  doNotResetCurrentClip = false;
}

void SpritePlayAnimationV2::OnEnter() {
  SpriteAnimator* animator = FSMUtility::GetSafe<SpriteAnimator>(gameObject, *this);
  animator_ = engine::Ref<SpriteAnimator>(animator);
  if (animator == nullptr) {
    Log(engine::LogLevel::Warning, "Missing sprite animator component");
    return;
  }
  const std::string name = clipName.Value();
  const SpriteAnimationClip* current = animator->CurrentClip();
  // Play is skipped only when all three conditions hold. With the flag set, asking for "Idle"
  // while "Idle" is current changes nothing; asking for "Run", or having no current clip, starts
  // playback.
  if (!(doNotResetCurrentClip && current != nullptr && current->name == name)) animator->Play(name);
  Finish();
}

void SpritePlayFrame::Reset() {
  gameObject = engine::OwnerObject();
  frame = engine::IntParam(0);
}

void SpritePlayFrame::OnEnter() {
  if (auto* animator = FSMUtility::GetSafe<SpriteAnimator>(gameObject, *this)) {
    animator->PlayFromFrame(frame.Value());
  } else {
    Log(engine::LogLevel::Warning, engine::Format("No sprite animator found on {}", std::string(Owner().name)));
  }
  Finish();
}

void SpriteSetIdRandom::Reset() {
  gameObject = engine::OwnerObject();
  spriteCollection = engine::ObjectParam(engine::Ref<SceneObject>());
}

void SpriteSetIdRandom::OnEnter() {
  SceneObject* object = FSMUtility::GetSafe(gameObject, *this);
  engine::ToolkitSprite* sprite = object != nullptr ? object->Get<engine::ToolkitSprite>() : nullptr;
  if (sprite == nullptr) {
    // The object itself may be what is missing, so its name is read only when it exists.
    const std::string name = object != nullptr ? std::string(object->name) : std::string("(none)");
    Log(engine::LogLevel::Warning, engine::Format("{} is missing its sprite component", name));
    return;
  }
  if (!spriteCollection.IsNone()) {
    if (SceneObject* holder = spriteCollection.Get()) {
      // An empty collection has no valid index to draw, so it leaves the sprite as it is, as does
      // a holder without a collection.
      if (auto* collection = holder->Get<engine::SpriteCollectionData>(); collection != nullptr && collection->Count() > 0) {
        sprite->SetSprite(collection, engine::Random::Int(0, collection->Count()));
      }
    }
  }
  Finish();
}

void PreBuildSprites::Reset() {
  gameObject = engine::ObjectParam();
  useChildren = false;
}

void PreBuildSprites::OnEnter() {
  if (SceneObject* object = gameObject.Get()) {
    const std::vector<engine::ToolkitSprite*> sprites =
        useChildren ? object->GetAllInChildren<engine::ToolkitSprite>(true) : object->GetAll<engine::ToolkitSprite>();
    for (engine::ToolkitSprite* sprite : sprites) sprite->ForceBuild();
  }
  Finish();
}

// ---------------------------------------------------------------------------------------------

void TweenFadeTo::Reset() {
  startEvent = engine::EventRef();
  finishEvent = engine::EventRef();
  realTime = false;
  stopOnExit = false;
  loopDontFinish = true;
  gameObject = engine::OwnerObject();
  // None, not an empty string: OnExit takes none to mean that no id narrows the stop.
  id = engine::StringParam::None();
  alpha = engine::FloatParam(0.0f);
  includeChildren = engine::BoolParam(true);
  namedValueColor = engine::StringParam(std::string("_Color"));
  time = engine::FloatParam(1.0f);
  delay = engine::FloatParam(0.0f);
  easeType = engine::Ease::Linear;
  loopType = engine::Loop::None;
}

void TweenFadeTo::OnEnter() {
  looping_ = loopType != engine::Loop::None;
  SceneObject* object = FSMUtility::GetSafe(gameObject, *this);
  tweened_ = engine::Ref<SceneObject>(object);
  if (object == nullptr) return;
  engine::TweenOptions options;
  options.time = time.Value();
  // delay, includeChildren and id are optional and get 0, true and an empty string when not given;
  // time and alpha are read directly.
  options.delay = Given(delay) ? delay.Value() : 0.0f;
  options.ease = easeType;
  options.loop = loopType;
  options.includeChildren = Given(includeChildren) ? includeChildren.Value() : true;
  options.id = Given(id) ? id.Value() : std::string();
  options.realtime = realTime;
  // The notices reach this machine only while it lives: the tween ends with its object.
  engine::Ref<engine::Machine> machine(&Machine());
  const engine::EventRef start = startEvent;
  const engine::EventRef done = finishEvent;
  options.onStart = [machine, start] {
    if (engine::Machine* m = machine.Get(); m != nullptr && !start.IsEmpty()) m->SendEvent(start.name);
  };
  // Finish runs on this action, so the machine reference is tested first and the callback returns
  // before touching the action when the machine has gone.
  options.onComplete = [this, machine, done] {
    engine::Machine* m = machine.Get();
    if (m == nullptr) return;
    if (!done.IsEmpty()) m->SendEvent(done.name);
    Finish();
  };
  engine::Tween::FadeTo(*object, alpha.Value(), options);
  // A looping fade may have no end to wait for. With loopDontFinish false the action finishes here
  // while the tween goes on; with true it stays active. A fade without a loop waits for onComplete
  // whatever the flag says.
  if (looping_ && !loopDontFinish) Finish();
}

void TweenFadeTo::OnExit() {
  if (!stopOnExit) return;
  if (SceneObject* object = tweened_.Get()) {
    if (Given(id)) {
      engine::Tween::Stop(*object, id.Value());
    } else {
      engine::Tween::Stop(*object);
    }
  }
}

// ---------------------------------------------------------------------------------------------

void CameraFadeInWithDelay::Reset() {
  color = engine::ColorParam(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  delay = engine::FloatParam(1.0f);
  time = engine::FloatParam(1.0f);
  finishEvent = engine::EventRef();
  realTime = false;
  delayPassed = false;
}

void CameraFadeInWithDelay::OnPreprocess() { SetGuiFlag(); }
void CameraFadeInWithDelay::OnWake() { SetGuiFlag(); }

void CameraFadeInWithDelay::OnEnter() {
  startTime = engine::Time::RealTime();
  timeElapsed = 0.0f;
  // Starts at the full colour so that OnGui covers the screen during the delay, when OnFrame
  // returns before working out a colour.
  currentColor = color.Value();
}

void CameraFadeInWithDelay::OnFrame() {
  if (realTime) {
    // Measured from a start point, so time scaling does not affect it, whereas the other branch
    // sums scaled frame deltas.
    timeElapsed = engine::Time::RealTime() - startTime;
  } else {
    timeElapsed += engine::Time::Delta();
  }
  if (!delayPassed) {
    if (timeElapsed <= delay.Value()) return;
    delayPassed = true;
    timeElapsed = 0.0f;
    // Real elapsed time is worked out from startTime each frame, so the start must move too.
    // Otherwise, with a delay of 1 and a time of 1, the next frame would read just over 1 and end
    // the fade at once.
    if (realTime) startTime = engine::Time::RealTime();
  }
  const float duration = time.Value();
  // Share of the fade done, held to 0..1. With a time of 2 and 0.5 elapsed t is 0.25, so an opaque
  // cover drops to alpha 0.75. A time of 0 counts as fully faded and avoids the division.
  const float t = duration > 0.0f ? std::clamp(timeElapsed / duration, 0.0f, 1.0f) : 1.0f;
  const engine::Color from = color.Value();
  // Transparent black, so a cover of another colour darkens as it thins: white halfway through is
  // (0.5, 0.5, 0.5, 0.5).
  const engine::Color clear(0.0f, 0.0f, 0.0f, 0.0f);
  currentColor = engine::Color(from.r + (clear.r - from.r) * t, from.g + (clear.g - from.g) * t,
                               from.b + (clear.b - from.b) * t, from.a + (clear.a - from.a) * t);
  if (timeElapsed > duration) {
    SendEvent(finishEvent);
    // Arms the delay again for the next entry, since OnEnter does not.
    delayPassed = false;
    Finish();
  }
}

void CameraFadeInWithDelay::OnGui() {
  if (finished) return;
  // Gui::color is shared by GUI drawing, so it is put back afterwards; otherwise whatever is drawn
  // next would take the cover's colour.
  const engine::Color tint = engine::Gui::color;
  engine::Gui::color = currentColor;
  engine::Gui::DrawTexture(engine::Rect(0.0f, 0.0f, float(engine::Render::ScreenWidth()),
                                        float(engine::Render::ScreenHeight())),
                           engine::Render::WhiteTexture());
  engine::Gui::color = tint;
}

// ---------------------------------------------------------------------------------------------

void ShakeAllGrass::OnEnter() {
  engine::Machine::Broadcast(engine::EventId::GetOrCreate(EventName));
  Grass::PushAll();
  Finish();
}

void GetCameraPixelDimensions::Reset() {
  cameraWidth = engine::FloatParam();
  cameraHeight = engine::FloatParam();
  everyFrame = false;
}

void GetCameraPixelDimensions::OnEnter() {
  // With everyFrame set the action stays active until the state is left, though it does no work
  // per frame.
  if (!everyFrame) Finish();
}
