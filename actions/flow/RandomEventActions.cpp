/*
 * Chooses one of several events and sends it, either by weighted draw or by the sign of an
 * object's scale. The two weighted actions keep a run count per event in trackingInts, which entry
 * does not reset, so what one entry chose limits the next. They draw until a candidate passes the
 * run limit and the list-length checks, and only then write the counters and send. After a fixed
 * number of failed tries they fall back to the first event and leave the counters alone.
 */
#include "actions/flow/RandomEventActions.h"

#include <span>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/WeightedPick.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(SendRandomEventV3, engine::Action) {
  REFLECT_FIELD(events);
  REFLECT_FIELD(weights);
  REFLECT_FIELD(trackingInts);
  REFLECT_FIELD(eventMax);
  REFLECT_FIELD(trackingIntsMissed);
  REFLECT_FIELD(missedMax);
}

REFLECT_ACTION(SendRandomEventV2, engine::Action) {
  REFLECT_FIELD(events);
  REFLECT_FIELD(weights);
  REFLECT_FIELD(trackingInts);
  REFLECT_FIELD(eventMax);
}

REFLECT_ENUM(SendEventByScale::Space, "SendEventByScale.Space") {
  REFLECT_ENUM_VALUE(World);
  REFLECT_ENUM_VALUE(Self);
}

REFLECT_ACTION(SendEventByScale, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(eventTarget);
  REFLECT_FIELD(xScale);
  REFLECT_FIELD(positiveEvent);
  REFLECT_FIELD(negativeEvent);
  REFLECT_FIELD(space);
}

namespace {

std::vector<engine::EventRef> ThreeEmptyEvents() { return std::vector<engine::EventRef>(3); }

engine::ArrayParam<engine::FloatParam> ThreeWeightsOfOne() {
  return engine::ArrayParam<engine::FloatParam>(
      std::vector<engine::FloatParam>{engine::FloatParam(1.0f), engine::FloatParam(1.0f), engine::FloatParam(1.0f)});
}

// Copies the weights into one plain float buffer, because WeightedPick takes a contiguous span of
// floats and the list holds FloatParam objects.
std::vector<float> WeightsOf(const engine::ArrayParam<engine::FloatParam>& weights) {
  std::vector<float> out(weights.Length());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = weights.Get(i);
  return out;
}

// True when entry `index` exists in a list of `length`. Otherwise one error per entry and
// action entry: the draw or pass that needed it fails.
bool Reaches(const engine::Action& action, std::vector<bool>& reported, std::size_t index, std::size_t length,
             const char* list) {
  if (index < length) return true;
  // There is one flag per index, not per list, so an index missing from two lists logs only the
  // first. The vector grows on demand: index 4 on an empty one makes five flags, and the last is
  // then set.
  if (reported.size() <= index) reported.resize(index + 1, false);
  if (!reported[index]) {
    reported[index] = true;
    action.Log(engine::LogLevel::Error, engine::Format("{0}: entry {1} lies past the end of {2}, which holds {3}",
                                                       action.TypeName(), index, list, length));
  }
  return false;
}

}  // namespace

// ---- SendRandomEventV3 ----

void SendRandomEventV3::Reset() {
  events = ThreeEmptyEvents();
  weights = ThreeWeightsOfOne();
  trackingInts = engine::ArrayParam<engine::IntParam>();
  eventMax = engine::ArrayParam<engine::IntParam>();
  trackingIntsMissed = engine::ArrayParam<engine::IntParam>();
  missedMax = engine::ArrayParam<engine::IntParam>();
}

// One attempt: true once an event was sent, false when the caller has to try again. Every check
// comes before the first write, so a failed attempt leaves all counters as they were.
bool SendRandomEventV3::Pass() {
  const std::vector<float> drawWeights = WeightsOf(weights);
  const int drawn = engine::WeightedPick(std::span<const float>(drawWeights));
  if (drawn < 0) return false;
  // The last overdue event in list order wins over the draw.
  int forced = -1;
  // With missed counts 5, 1, 6 and limits of 5 each, forced becomes 0 and then 2, so event 2 is
  // taken whatever was drawn.
  for (std::size_t i = 0; i < trackingIntsMissed.Length(); ++i) {
    if (!Reaches(*this, reported_, i, missedMax.Length(), "missedMax")) return false;
    if (trackingIntsMissed.Get(i) >= missedMax.Get(i)) forced = int(i);
  }
  const std::size_t chosen = forced >= 0 ? std::size_t(forced) : std::size_t(drawn);
  if (!Reaches(*this, reported_, chosen, trackingInts.Length(), "trackingInts")) return false;
  const int run = trackingInts.Get(chosen);
  // Only a drawn event is held to the run limit: with a run of 2 and an eventMax of 2 it is
  // refused and the caller draws again.
  if (forced < 0) {
    if (!Reaches(*this, reported_, chosen, eventMax.Length(), "eventMax")) return false;
    if (run >= eventMax.Get(chosen)) return false;
    if (!Reaches(*this, reported_, chosen, trackingIntsMissed.Length(), "trackingIntsMissed")) return false;
  }
  if (!Reaches(*this, reported_, chosen, events.size(), "events")) return false;
  for (std::size_t i = 0; i < trackingInts.Length(); ++i) trackingInts.Set(i, 0);
  // Every missed count rises first and the chosen one is zeroed afterwards: 0, 3, 1 with event 1
  // chosen becomes 1, 0, 2. In the other order the chosen event would end at 1.
  for (std::size_t i = 0; i < trackingIntsMissed.Length(); ++i) trackingIntsMissed.Set(i, trackingIntsMissed.Get(i) + 1);
  // A forced choice starts its run at 1 even if it was also the last one sent. A drawn one
  // continues from run, which was read before the zeroing above.
  trackingInts.Set(chosen, forced >= 0 ? 1 : run + 1);
  trackingIntsMissed.Set(chosen, 0);
  SendEvent(events[chosen]);
  return true;
}

void SendRandomEventV3::OnEnter() {
  loops_ = 0;
  reported_.clear();
  bool sent = false;
  while (!sent && loops_ < MaxPasses) {
    sent = Pass();
    ++loops_;
  }
  // The fallback bypasses the limits and the counters. With an empty event list the action just
  // finishes.
  if (!sent && !events.empty()) SendEvent(events[0]);
  Finish();
}

// ---- SendRandomEventV2 ----

void SendRandomEventV2::Reset() {
  events = ThreeEmptyEvents();
  weights = ThreeWeightsOfOne();
  trackingInts = engine::ArrayParam<engine::IntParam>();
  eventMax = engine::ArrayParam<engine::IntParam>();
}

void SendRandomEventV2::OnEnter() {
  reported_.clear();
  const std::vector<float> drawWeights = WeightsOf(weights);
  int chosen = -1;
  // A refused draw keeps its weight and is simply repeated, so an event at its limit costs a try
  // but does not change the odds of the next draw.
  for (int draw = 0; draw < MaxDraws && chosen < 0; ++draw) {
    const int i = engine::WeightedPick(std::span<const float>(drawWeights));
    if (i < 0) continue;
    const std::size_t at = std::size_t(i);
    if (!Reaches(*this, reported_, at, trackingInts.Length(), "trackingInts") ||
        !Reaches(*this, reported_, at, eventMax.Length(), "eventMax")) {
      continue;
    }
    if (trackingInts.Get(at) >= eventMax.Get(at)) continue;
    if (Reaches(*this, reported_, at, events.size(), "events")) chosen = i;
  }
  if (chosen < 0) {
    Log(engine::LogLevel::Warning, "SendRandomEventV2: no event could be chosen in " + std::to_string(MaxDraws) +
                                       " draws, sending the first");
    if (!events.empty()) SendEvent(events[0]);
    Finish();
    return;
  }
  const std::size_t picked = std::size_t(chosen);
  // Read before the loop clears it, or the run could never grow past 1. Counts 0, 2, 0 with event
  // 1 picked become 0, 3, 0; if its eventMax is 3, the next draw of it is refused.
  const int run = trackingInts.Get(picked);
  for (std::size_t i = 0; i < trackingInts.Length(); ++i) trackingInts.Set(i, 0);
  trackingInts.Set(picked, run + 1);
  SendEvent(events[picked]);
  Finish();
}

// ---- SendEventByScale ----

void SendEventByScale::Reset() {
  gameObject = engine::OwnerObject();
  eventTarget = engine::EventTarget();
  xScale = true;
  positiveEvent = engine::EventRef();
  negativeEvent = engine::EventRef();
  space = Space::World;
}

void SendEventByScale::OnEnter() {
  engine::SceneObject* target = gameObject.Resolve(*this);
  // Without a target the action stays unfinished, as scene data expects.
  if (target == nullptr) return;
  const engine::Vec3 scale = space == Space::Self ? target->Transform().LocalScale() : target->Transform().WorldScale();
  const float component = xScale ? scale.x : scale.y;
  // A scale of exactly 0 counts as negative.
  SendEvent(eventTarget, component > 0.0f ? positiveEvent : negativeEvent);
  Finish();
}
