/*
 * Plays the states of a shared graph for one component, keeping the per-animator part (state,
 * time, parameter values) in its own vectors. A frame hook updates the active animators; each
 * update takes the layers in order, applies a pending Play, advances the time, fires the events
 * crossed and then tries transitions. Play only records a request for that next update. Event
 * receivers run in the middle of an update and may destroy the animator or drop its graph, so both
 * are checked again after each call.
 */
#include "engine/anim/StateAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimEventDispatch.h"
#include "engine/anim/NameHash.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Enough loops for any event a frame can cross; a huge manual Update fires no more than this.
constexpr int MaxEventWraps = 8;

std::vector<Ref<StateAnimator>>& Animators() {
  static std::vector<Ref<StateAnimator>> animators;
  return animators;
}

void AdvanceAll() {
  auto& all = Animators();
  const std::size_t count = all.size();  // animators made during the pass start next frame
  // Indexed rather than iterated, because a receiver may create animators and make the vector
  // reallocate. The second bound covers a list that shrinks during the pass.
  for (std::size_t i = 0; i < count && i < all.size(); ++i) {
    StateAnimator* a = all[i].Get();
    if (a == nullptr || !a->IsActiveAndEnabled()) continue;
    a->Update(a->updateMode == AnimUpdateMode::Unscaled ? Time::UnscaledDelta() : Time::Delta());
  }
  // Emptied references are removed only after the loop, so that no index shifts while it runs.
  std::erase_if(all, [](const Ref<StateAnimator>& r) { return !r; });
}

// The list is cleared both when the module starts and when it stops, so no animator carries over
// from one run to the next.
const bool stateAnimatorRegistered = [] {
  Engine::RegisterModule(EngineModule{
      "anim", 60,
      [] {
        Animators().clear();
        Engine::AddHook(FramePoint::AfterFrameCalls, 0, &AdvanceAll);
      },
      [] { Animators().clear(); }});
  return true;
}();

const char* TypeText(AnimParamType type) {
  switch (type) {
    case AnimParamType::Float: return "float";
    case AnimParamType::Int: return "int";
    case AnimParamType::Bool: return "bool";
    case AnimParamType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

StateAnimator::StateAnimator() {
  (void)stateAnimatorRegistered;
  // Joins the list on construction, before OnCreate; the active check in AdvanceAll decides when
  // updates begin.
  Animators().emplace_back(this);
}

int StateAnimator::NameHash(std::string_view name) { return AnimNameHash(name); }

void StateAnimator::OnCreate() {
  // A graph set earlier has already bound its layers. Binding again would wipe parameter values
  // and plays requested before creation.
  if (layers_.empty() && graph_) Rebind();
}

void StateAnimator::SetGraph(Ref<AnimatorGraph> graph) {
  graph_ = graph;
  Rebind();
}

// Returns everything to the graph's defaults: states, times, pending plays, parameter values and
// the record of warned events. Afterwards layers_ and values_ match the graph's layers and
// parameters index for index, which the lookups rely on.
void StateAnimator::Rebind() {
  layers_.clear();
  values_.clear();
  warnedEvents_.clear();
  const AnimatorGraph* g = graph_.Get();
  if (g == nullptr) return;
  for (const AnimLayer& layer : g->layers) {
    LayerState ls;
    // A default index outside the layer's states, as in a layer without states, leaves
    // LayerState's initial value.
    if (layer.defaultState >= 0 && layer.defaultState < static_cast<int>(layer.states.size())) ls.state = layer.defaultState;
    layers_.push_back(ls);
  }
  for (const AnimParameter& p : g->parameters) values_.push_back(ParamValue{p.defaultFloat, p.defaultInt, p.defaultBool});
}

// ---------------------------------------------------------------------------------------------
// Play

void StateAnimator::Play(std::string_view stateName, int layer, float normalizedTime) {
  const AnimatorGraph* g = graph_.Get();
  const int hash = AnimNameHash(stateName);
  if (g != nullptr) {
    // A negative layer searches all layers and takes the first that has the state.
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? static_cast<int>(g->layers.size()) - 1 : layer;
    for (int l = first; l <= last; ++l) {
      if (g->FindState(l, hash) >= 0) return Play(hash, l, normalizedTime);
    }
  }
  Log::Warning(Format("Animator state '{0}' not found on layer {1} of '{2}'.", stateName, layer, Object().name), this);
}

void StateAnimator::Play(int stateHash, int layer, float normalizedTime) {
  const AnimatorGraph* g = graph_.Get();
  // The graph has gained or lost layers since the last bind. Rebinding makes the indexing below
  // valid, but also resets the parameters.
  if (g != nullptr && layers_.size() != g->layers.size()) Rebind();
  int found = -1;
  if (g != nullptr) {
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? static_cast<int>(g->layers.size()) - 1 : layer;
    for (int l = first; l <= last && found < 0; ++l) {
      const int index = g->FindState(l, stateHash);
      if (index < 0) continue;
      found = index;
      // Narrows a search over all layers to the one that matched; the loop bounds were fixed
      // beforehand.
      layer = l;
    }
  }
  if (found < 0) {
    Log::Warning(Format("Animator state {0} not found on layer {1} of '{2}'.", stateHash, layer, Object().name), this);
    return;
  }
  LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  // A later Play on the same layer before the next update replaces this one, and CurrentState
  // reports the old state until then.
  ls.hasPending = true;
  ls.pendingState = found;
  ls.pendingNormalized = normalizedTime;
}

// ---------------------------------------------------------------------------------------------
// Parameters

const AnimParameter* StateAnimator::ParamConst(int id, const ParamValue** value) const {
  const AnimatorGraph* g = graph_.Get();
  if (g == nullptr) return nullptr;
  const int index = g->FindParameter(id);
  // A parameter added to the graph after the last bind has no value yet and counts as missing.
  if (index < 0 || index >= static_cast<int>(values_.size())) return nullptr;
  *value = &values_[static_cast<std::size_t>(index)];
  return &g->parameters[static_cast<std::size_t>(index)];
}

const AnimParameter* StateAnimator::Param(int id, AnimParamType wanted, std::string_view what, ParamValue** value) {
  const ParamValue* found = nullptr;
  const AnimParameter* p = ParamConst(id, &found);
  if (p == nullptr) {
    Log::Warning(Format("Animator parameter {0} does not exist on '{1}'.", id, Object().name), this);
    return nullptr;
  }
  // Types must match exactly: SetBool on a trigger warns and changes nothing.
  if (p->type != wanted) {
    Log::Warning(Format("Animator parameter '{0}' is a {1}, not a {2}.", p->name, TypeText(p->type), what), this);
    return nullptr;
  }
  *value = const_cast<ParamValue*>(found);
  return p;
}

void StateAnimator::SetBool(int id, bool value) {
  ParamValue* v = nullptr;
  if (Param(id, AnimParamType::Bool, "bool", &v)) v->b = value;
}

void StateAnimator::SetInt(int id, int value) {
  ParamValue* v = nullptr;
  if (Param(id, AnimParamType::Int, "int", &v)) v->i = value;
}

void StateAnimator::SetFloat(int id, float value) {
  ParamValue* v = nullptr;
  if (Param(id, AnimParamType::Float, "float", &v)) v->f = value;
}

void StateAnimator::SetTrigger(int id) {
  ParamValue* v = nullptr;
  // A trigger shares the bool slot and stays set until a transition consumes it, ClearTrigger
  // resets it or the animator rebinds.
  if (Param(id, AnimParamType::Trigger, "trigger", &v)) v->b = true;
}

void StateAnimator::ClearTrigger(int id) {
  ParamValue* v = nullptr;
  if (Param(id, AnimParamType::Trigger, "trigger", &v)) v->b = false;
}

// Getters don't warn: a missing parameter or a wrong type reads as false or zero. Triggers can be
// read here too.
bool StateAnimator::GetBool(int id) const {
  const ParamValue* v = nullptr;
  const AnimParameter* p = ParamConst(id, &v);
  return p != nullptr && (p->type == AnimParamType::Bool || p->type == AnimParamType::Trigger) && v->b;
}

int StateAnimator::GetInt(int id) const {
  const ParamValue* v = nullptr;
  const AnimParameter* p = ParamConst(id, &v);
  return p != nullptr && p->type == AnimParamType::Int ? v->i : 0;
}

float StateAnimator::GetFloat(int id) const {
  const ParamValue* v = nullptr;
  const AnimParameter* p = ParamConst(id, &v);
  return p != nullptr && p->type == AnimParamType::Float ? v->f : 0.0f;
}

std::vector<AnimParameterInfo> StateAnimator::Parameters() const {
  std::vector<AnimParameterInfo> out;
  if (const AnimatorGraph* g = graph_.Get()) {
    for (const AnimParameter& p : g->parameters) out.push_back(AnimParameterInfo{p.name, AnimNameHash(p.name), p.type});
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// State and update

AnimStateInfo StateAnimator::CurrentState(int layer) const {
  const AnimatorGraph* g = graph_.Get();
  if (g == nullptr || layer < 0 || layer >= static_cast<int>(layers_.size()) ||
      layer >= static_cast<int>(g->layers.size())) {
    return {};
  }
  const LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  const auto& states = g->layers[static_cast<std::size_t>(layer)].states;
  if (ls.state < 0 || ls.state >= static_cast<int>(states.size())) return {};
  const AnimState& s = states[static_cast<std::size_t>(ls.state)];
  // A state without length reports a normalised time of 1, so it counts as finished for exit
  // times.
  AnimStateInfo info{s.shortNameHash, 1.0f, s.length, s.loop};
  if (s.length > 0.0f) {
    const double n = ls.time / s.length;
    // Loops keep counting: 5 seconds into a looping 2-second state gives 2.5, while a state that
    // doesn't loop stops at 1.
    info.normalizedTime = static_cast<float>(s.loop ? n : std::min(n, 1.0));
  }
  return info;
}

void StateAnimator::Update(float dt) {
  const AnimatorGraph* g = graph_.Get();
  if (g == nullptr) return;
  if (layers_.size() != g->layers.size()) Rebind();
  const Ref<StateAnimator> self(this);
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    AdvanceLayer(l, dt);
    if (!self || !graph_) return;  // a receiver destroyed us or the graph
  }
}

void StateAnimator::AdvanceLayer(int layer, float dt) {
  const AnimatorGraph& g = *graph_.Get();
  const auto& states = g.layers[static_cast<std::size_t>(layer)].states;
  LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  if (ls.hasPending) {
    ls.hasPending = false;
    if (ls.pendingState >= 0 && ls.pendingState < static_cast<int>(states.size())) {
      const float length = states[static_cast<std::size_t>(ls.pendingState)].length;
      // Negative infinity means no start time was given: replaying the current state lets it run
      // on, and another state starts at 0. Any other value is a fraction of the length, so 0.25 of
      // a 2-second state starts at 0.5 seconds.
      if (std::isinf(ls.pendingNormalized) && ls.pendingNormalized < 0.0f) {
        if (ls.pendingState != ls.state) ls.time = 0.0;
      } else {
        ls.time = static_cast<double>(ls.pendingNormalized) * length;
      }
      ls.state = ls.pendingState;
    }
  }
  if (ls.state < 0 || ls.state >= static_cast<int>(states.size())) return;
  const AnimState& s = states[static_cast<std::size_t>(ls.state)];
  const double step = static_cast<double>(dt) * speed * s.speed;
  const double from = ls.time;
  double to = from + step;
  // Holding the time at the end also keeps an end event from firing again, since later updates no
  // longer move forward.
  if (!s.loop && s.length >= 0.0f) to = std::min(to, static_cast<double>(s.length));
  // Stored before the events fire, so receivers that read CurrentState see the new time.
  ls.time = to;
  // Events fire only on forward movement. False means the animator or its graph is gone, so no
  // member may be touched after it.
  if (step > 0.0 && !FireEvents(s, from, to, !s.loop && to >= s.length)) return;
  if (!graph_) return;
  TakeTransitions(layer);
}

bool StateAnimator::FireEvents(const AnimState& state, double from, double to, bool includeEnd) {
  if (state.events.empty() || to <= from) return true;
  std::vector<const AnimEvent*> sorted;
  for (const AnimEvent& e : state.events) sorted.push_back(&e);
  // Stable, so events at the same time fire in the order they are listed.
  std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->time < b->time; });

  // Spans of state-local time [a, b), the last inclusive when `closed`.
  struct Span {
    double a, b;
    bool closed;
  };
  std::vector<Span> spans;
  const double length = state.length;
  if (!state.loop || length <= 0.0) {
    spans.push_back({from, to, includeEnd});
  } else {
    // Looping time is never wrapped, so the floors give the loop number. With length 2, going from
    // 1.5 to 6.5 spans loops 0 to 3: the spans are 1.5 to 2, two full loops, and 0 to 0.5.
    const double c0 = std::floor(from / length);
    const double c1 = std::floor(to / length);
    const double local0 = from - c0 * length;
    const double local1 = to - c1 * length;
    if (c0 == c1) {
      spans.push_back({local0, local1, false});
    } else {
      // The wrap includes the end: an event at the length fires as the loop closes.
      spans.push_back({local0, length, true});
      const int full = static_cast<int>(std::min(c1 - c0 - 1.0, double(MaxEventWraps)));
      for (int i = 0; i < full; ++i) spans.push_back({0.0, length, true});
      spans.push_back({0.0, local1, false});
    }
  }

  const Ref<StateAnimator> self(this);
  for (const Span& span : spans) {
    for (const AnimEvent* e : sorted) {
      const double t = e->time;
      // The open end leaves an event exactly at the new time to the next update, which starts
      // there, so it fires once.
      const bool inside = t >= span.a && (t < span.b || (span.closed && t <= span.b));
      if (!inside) continue;
      const AnimEvent event = *e;  // the graph may change under a receiver
      const bool received = DispatchAnimEvent(Object(), event);
      if (!self) return false;
      // Warns once per method name until the next rebind, not on each loop.
      if (!received && warnedEvents_.insert(event.method).second) {
        Log::Warning(Format("Animation event '{0}' on '{1}' has no receiver.", event.method, Object().name), this);
      }
      if (!graph_) return false;
    }
  }
  return true;
}

bool StateAnimator::ConditionHolds(const AnimCondition& c) const {
  const ParamValue* v = nullptr;
  const AnimParameter* p = ParamConst(AnimNameHash(c.parameter), &v);
  // A condition on a missing parameter fails, even for IfNot, and so blocks its transition.
  if (p == nullptr) return false;
  const float number = p->type == AnimParamType::Float ? v->f : static_cast<float>(v->i);
  switch (c.mode) {
    case AnimConditionMode::If: return v->b;
    case AnimConditionMode::IfNot: return !v->b;
    case AnimConditionMode::Greater: return number > c.threshold;
    case AnimConditionMode::Less: return number < c.threshold;
    case AnimConditionMode::Equals: return number == c.threshold;
    case AnimConditionMode::NotEqual: return number != c.threshold;
  }
  return false;
}

// Takes at most one transition per layer and update; the first that qualifies wins.
void StateAnimator::TakeTransitions(int layer) {
  const AnimatorGraph& g = *graph_.Get();
  const AnimLayer& data = g.layers[static_cast<std::size_t>(layer)];
  LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  const AnimState& current = data.states[static_cast<std::size_t>(ls.state)];
  const float normalized = CurrentState(layer).normalizedTime;
  // Any-state transitions come first, then the current state's own, each in list order.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimTransition& t : data.transitions) {
      const bool any = t.from.empty();
      if ((pass == 0) != any) continue;
      if (!any && t.from != current.name) continue;
      const int to = g.FindState(layer, AnimNameHash(t.to));
      // An any-state transition into the current state is skipped, or it would restart that state
      // on each update while its conditions hold.
      if (to < 0 || (any && to == ls.state)) continue;
      // Loops count here, so an exit time of 1.5 on a looping state is reached halfway through the
      // second loop.
      if (t.hasExitTime && normalized < t.exitTime) continue;
      if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimCondition& c) { return ConditionHolds(c); })) {
        continue;
      }
      // Triggers are consumed only once all conditions hold, so a transition that fails leaves
      // them set for others. Layers share the values: a trigger used here is already clear for
      // later layers.
      for (const AnimCondition& c : t.conditions) {
        const int index = g.FindParameter(AnimNameHash(c.parameter));
        if (index >= 0 && g.parameters[static_cast<std::size_t>(index)].type == AnimParamType::Trigger) {
          values_[static_cast<std::size_t>(index)].b = false;
        }
      }
      ls.state = to;
      // The new state starts at 0; time left over from the old one is not carried across.
      ls.time = 0.0;
      return;
    }
  }
}

}  // namespace engine
