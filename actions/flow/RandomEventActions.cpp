#include "actions/flow/RandomEventActions.h"

#include <algorithm>
#include <span>
#include <string>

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

std::vector<float> WeightsOf(const engine::ArrayParam<engine::FloatParam>& weights, std::size_t count) {
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = weights.Get(i);
  return out;
}

// Scene data sometimes leaves one list shorter than the others: reading stops at the shortest,
// and the mismatch is reported once per action.
void WarnUneven(const engine::Action& action, bool& warned, std::size_t longest, std::size_t used) {
  if (warned || longest == used) return;
  warned = true;
  action.Log(engine::LogLevel::Warning, std::string(action.TypeName()) + ": lists of unequal length, using the first " +
                                            std::to_string(used) + " entries");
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

std::size_t SendRandomEventV3::UsableCount() {
  const std::size_t lengths[] = {events.size(),       weights.Length(),           trackingInts.Length(),
                                 eventMax.Length(),   trackingIntsMissed.Length(), missedMax.Length()};
  const std::size_t used = *std::min_element(std::begin(lengths), std::end(lengths));
  WarnUneven(*this, warnedUneven_, *std::max_element(std::begin(lengths), std::end(lengths)), used);
  return used;
}

bool SendRandomEventV3::Pass(std::size_t count) {
  const std::vector<float> drawWeights = WeightsOf(weights, count);
  const int drawn = engine::WeightedPick(std::span<const float>(drawWeights));
  if (drawn < 0) return false;
  // The last overdue event in list order wins over the draw.
  int forced = -1;
  for (std::size_t i = 0; i < count; ++i) {
    if (trackingIntsMissed.Get(i) >= missedMax.Get(i)) forced = int(i);
  }
  const std::size_t chosen = forced >= 0 ? std::size_t(forced) : std::size_t(drawn);
  const int run = trackingInts.Get(chosen);
  if (forced < 0 && run >= eventMax.Get(chosen)) return false;
  for (std::size_t i = 0; i < count; ++i) {
    trackingInts.Set(i, 0);
    trackingIntsMissed.Set(i, trackingIntsMissed.Get(i) + 1);
  }
  trackingInts.Set(chosen, forced >= 0 ? 1 : run + 1);
  trackingIntsMissed.Set(chosen, 0);
  SendEvent(events[chosen]);
  return true;
}

void SendRandomEventV3::OnEnter() {
  loops_ = 0;
  const std::size_t count = UsableCount();
  bool sent = false;
  while (!sent && loops_ < MaxPasses) {
    sent = count > 0 && Pass(count);
    ++loops_;
  }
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
  const std::size_t lengths[] = {events.size(), weights.Length(), trackingInts.Length(), eventMax.Length()};
  const std::size_t count = *std::min_element(std::begin(lengths), std::end(lengths));
  WarnUneven(*this, warnedUneven_, *std::max_element(std::begin(lengths), std::end(lengths)), count);
  const std::vector<float> drawWeights = WeightsOf(weights, count);
  int chosen = -1;
  for (int draw = 0; draw < MaxDraws && chosen < 0; ++draw) {
    const int i = engine::WeightedPick(std::span<const float>(drawWeights));
    if (i >= 0 && trackingInts.Get(std::size_t(i)) < eventMax.Get(std::size_t(i))) chosen = i;
  }
  if (chosen < 0) {
    Log(engine::LogLevel::Warning, "SendRandomEventV2: no event could be chosen in " + std::to_string(MaxDraws) +
                                       " draws, sending the first");
    if (!events.empty()) SendEvent(events[0]);
    Finish();
    return;
  }
  const std::size_t picked = std::size_t(chosen);
  const int run = trackingInts.Get(picked);
  for (std::size_t i = 0; i < count; ++i) trackingInts.Set(i, 0);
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
  SendEvent(eventTarget, component > 0.0f ? positiveEvent : negativeEvent);
  Finish();
}
