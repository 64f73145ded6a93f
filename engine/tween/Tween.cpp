/*
 * Keeps one shared list of running tweens and advances it once per frame from an engine hook. The
 * public calls only append a record or mark records dead; StepAll does the stepping and, after its
 * loop, the erasing. Each step uses up the delay, takes the start values once, then applies an
 * eased value or the end of a leg. Callbacks run in the middle of a step and may add or stop
 * tweens, so records live on the heap and are not erased while the loop runs.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/ITweenColor.h"

namespace engine {

namespace {

// Frame times are floats: fifty 0.02 s frames sum a hair short of 1 s, yet a 1 s tween must
// end on the fiftieth.
constexpr double TweenEndTolerance = 1e-6;

enum class Kind { Move, Scale, Fade, Value };

// Holds the component, not the interface, so that a target destroyed during the fade reads as null
// in Apply and is skipped.
struct ColorTarget {
  Ref<Component> component;
  Color start;
};

struct Running {
  Kind kind = Kind::Value;
  Ref<SceneObject> target;
  // Tells a tween that never had an object, which may run with a null target, from one whose
  // object has gone.
  bool needsTarget = false;
  Vec3 amount;  // move offset or target scale
  Vec3 start;
  Vec3 placed;  // the world position a move last wrote
  float alpha = 0.0f;
  std::vector<ColorTarget> colors;
  float from = 0.0f;
  float to = 0.0f;
  std::function<void(float)> onUpdate;
  TweenOptions options;
  double delayLeft = 0.0;
  double elapsed = 0.0;
  bool started = false;
  bool backwards = false;  // ping-pong return leg
  // Set by Stop or on completion; the record stays in the list until StepAll erases it.
  bool dead = false;
};

// Records are held by pointer, so a Running& stays valid when a callback adds a tween and the
// vector grows.
std::vector<std::unique_ptr<Running>>& All() {
  static std::vector<std::unique_ptr<Running>> tweens;
  return tweens;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }

// Needs a live target for every kind but Value; Step is entered only after StepAll has checked
// Gone.
void TakeStart(Running& r) {
  SceneObject* obj = r.target.Get();
  switch (r.kind) {
    case Kind::Move:
      r.start = obj->Transform().Position();
      r.placed = r.start;
      break;
    case Kind::Scale: r.start = obj->Transform().LocalScale(); break;
    case Kind::Fade: {
      const auto found = r.options.includeChildren ? obj->GetAllInChildren<ITweenColor>(false) : obj->GetAll<ITweenColor>();
      for (ITweenColor* c : found) {
        if (auto* comp = dynamic_cast<Component*>(c)) r.colors.push_back({Ref<Component>(comp), c->TweenColor()});
      }
      break;
    }
    case Kind::Value: break;
  }
}

// `end` applies the exact end value instead of evaluating the ease at 1.
void Apply(Running& r, float eased, bool end) {
  switch (r.kind) {
    case Kind::Move: {
      // The move is relative: motion from elsewhere meanwhile (a body's velocity) is kept.
      Transform& t = r.target->Transform();
      const Vec3 now = t.Position();
      // Any shift since the last write moves the start along. With start 0, amount 10 and 5 last
      // written, finding the object at 6 makes the start 1 and the end 11. Two moves on one object
      // therefore add up.
      if (now != r.placed) r.start = r.start + (now - r.placed);
      const Vec3 endPos{r.start.x + r.amount.x, r.start.y + r.amount.y, r.start.z + r.amount.z};
      t.SetPosition(end ? endPos : Lerp(r.start, endPos, eased));
      // Read back rather than copied from the value set, so that rounding in the transform is not
      // taken for outside motion.
      r.placed = t.Position();
      break;
    }
    case Kind::Scale: r.target->Transform().SetLocalScale(end ? r.amount : Lerp(r.start, r.amount, eased)); break;
    case Kind::Fade:
      for (ColorTarget& c : r.colors) {
        auto* target = dynamic_cast<ITweenColor*>(c.component.Get());
        if (target == nullptr) continue;
        // The current colour is read anew, so changes made elsewhere to red, green and blue
        // survive; only alpha is driven.
        Color now = target->TweenColor();
        now.a = end ? r.alpha : c.start.a + (r.alpha - c.start.a) * eased;
        target->SetTweenColor(now);
      }
      break;
    case Kind::Value:
      if (r.onUpdate) r.onUpdate(end ? r.to : r.from + (r.to - r.from) * eased);
      break;
  }
}

bool Gone(const Running& r) { return r.dead || (r.needsTarget && !r.target); }

void Step(Running& r, double dt) {
  if (!r.started) {
    r.delayLeft -= dt;
    if (r.delayLeft > TweenEndTolerance) return;
    // Time beyond the delay counts towards the tween: a 0.05 s delay with 0.02 s frames ends on
    // the third, with 0.01 s already elapsed.
    dt = r.delayLeft < 0.0 ? -r.delayLeft : 0.0;
    r.started = true;
    TakeStart(r);
    if (r.options.onStart) r.options.onStart();
    // onStart may have stopped the tween or destroyed its object, which Apply would dereference.
    if (Gone(r)) return;
  }
  const double time = r.options.time;
  r.elapsed += dt;
  // A time of 0 or less skips this branch and goes straight to the end handling.
  if (time > 0.0 && r.elapsed + TweenEndTolerance < time) {
    const float t = static_cast<float>(r.elapsed / time);
    Apply(r, EaseValue(r.options.ease, r.backwards ? 1.0f - t : t), false);
    return;
  }
  switch (r.options.loop) {
    case Loop::None:
      Apply(r, 1.0f, true);
      // Marked before the callback, so Count called from onComplete no longer includes this tween.
      r.dead = true;
      if (r.options.onComplete) r.options.onComplete();
      return;
    case Loop::Loop:
    case Loop::PingPong: {
      // Without a length there are no legs to divide into, so the end value is applied each frame
      // and the tween stays until stopped.
      if (time <= 0.0) {
        Apply(r, 1.0f, true);
        return;
      }
      // Land on the leg's end, then carry the remainder into the next leg.
      double rest = std::fmod(r.elapsed, time);
      // A sum just short of the leg's end, such as 0.9999995 of 1 s, would otherwise be carried
      // over as nearly a whole leg.
      if (rest + TweenEndTolerance >= time) rest = 0.0;
      if (r.options.loop == Loop::PingPong) {
        // One long frame can cover several legs, and only an odd number turns the direction. With
        // a time of 1 s, 2.3 s elapsed is two legs and keeps it; 1.3 s is one and flips it, so the
        // ease is read at 0.7.
        const int legs = static_cast<int>(std::floor((r.elapsed + TweenEndTolerance) / time));
        if (legs % 2 == 1) r.backwards = !r.backwards;
      }
      r.elapsed = rest;
      const float t = static_cast<float>(rest / time);
      Apply(r, EaseValue(r.options.ease, r.backwards ? 1.0f - t : t), false);
      return;
    }
  }
}

void StepAll() {
  auto& all = All();
  const float scaled = Time::Delta();
  const float unscaled = Time::UnscaledDelta();
  const std::size_t count = all.size();  // tweens made by callbacks start next frame
  for (std::size_t i = 0; i < count && i < all.size(); ++i) {
    Running& r = *all[i];
    if (Gone(r)) {
      r.dead = true;
      continue;
    }
    Step(r, r.options.realtime ? unscaled : scaled);
  }
  // Also removes tweens that a later callback in the same pass stopped.
  std::erase_if(all, [](const std::unique_ptr<Running>& r) { return Gone(*r); });
}

const bool tweenRegistered = [] {
  Engine::RegisterModule(EngineModule{"tween", 61,
                                      [] {
                                        // Emptied before the hook is added, so no tween left from
                                        // earlier gets stepped.
                                        All().clear();
                                        Engine::AddHook(FramePoint::AfterFrameCalls, 10, &StepAll);
                                      },
                                      [] { All().clear(); }});
  return true;
}();

// Returns the stored record so that the caller can fill in the fields of its kind; nothing steps
// it before the next StepAll pass.
Running& Add(Kind kind, SceneObject* target, TweenOptions options) {
  (void)tweenRegistered;
  auto r = std::make_unique<Running>();
  r->kind = kind;
  r->target = target;
  r->needsTarget = target != nullptr;
  // An infinite time would never be reached, so non-finite times become 0 and finish on the first
  // step.
  if (!std::isfinite(options.time)) options.time = 0.0f;
  if (!std::isfinite(options.delay)) options.delay = 0.0f;
  // Read before options is moved from. A negative delay acts as a head start: -0.5 with a 0.02 s
  // frame begins at 0.52 s elapsed.
  r->delayLeft = options.delay;
  r->options = std::move(options);
  All().push_back(std::move(r));
  return *All().back();
}

}  // namespace

void Tween::MoveBy(SceneObject& obj, Vec3 worldOffset, float time, Ease ease, float delay) {
  TweenOptions o;
  o.time = time;
  o.ease = ease;
  o.delay = delay;
  Add(Kind::Move, &obj, std::move(o)).amount = worldOffset;
}

void Tween::ScaleTo(SceneObject& obj, Vec3 localScale, float time, Ease ease) {
  TweenOptions o;
  o.time = time;
  o.ease = ease;
  Add(Kind::Scale, &obj, std::move(o)).amount = localScale;
}

// Of the starting calls, only this one takes full options, so a non-empty id for Stop can belong
// only to a fade.
void Tween::FadeTo(SceneObject& obj, float alpha, TweenOptions options) {
  Add(Kind::Fade, &obj, std::move(options)).alpha = alpha;
}

void Tween::ValueTo(float from, float to, float time, Ease ease, std::function<void(float)> onUpdate,
                    std::function<void()> onComplete) {
  TweenOptions o;
  o.time = time;
  o.ease = ease;
  o.onComplete = std::move(onComplete);
  // With no target, Stop cannot match this tween.
  Running& r = Add(Kind::Value, nullptr, std::move(o));
  r.from = from;
  r.to = to;
  r.onUpdate = std::move(onUpdate);
}

void Tween::ValueTo(SceneObject& owner, float from, float to, float time, Ease ease,
                    std::function<void(float)> onUpdate, std::function<void()> onComplete) {
  TweenOptions o;
  o.time = time;
  o.ease = ease;
  o.onComplete = std::move(onComplete);
  Running& r = Add(Kind::Value, &owner, std::move(o));
  r.from = from;
  r.to = to;
  r.onUpdate = std::move(onUpdate);
}

// Only marks, leaving the list's size alone, so it can be called from a tween callback while
// StepAll is looping.
void Tween::Stop(SceneObject& obj) {
  for (auto& r : All()) {
    if (r->target == &obj) r->dead = true;
  }
}

void Tween::Stop(SceneObject& obj, std::string_view id) {
  for (auto& r : All()) {
    if (r->target == &obj && r->options.id == id) r->dead = true;
  }
}

int Tween::Count(SceneObject& obj) {
  int n = 0;
  for (const auto& r : All()) {
    // Stopped tweens can still be in the list until the next erase, so they are filtered out here.
    if (!Gone(*r) && r->target == &obj) ++n;
  }
  return n;
}

}  // namespace engine
