#pragma once

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {

enum class AnimUpdateMode { Scaled = 0, Unscaled = 1 };
// Stored only: the headless model animates whatever the mode.
enum class AnimCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

// What CurrentState reports for a layer. `normalizedTime` is state time over length; it keeps
// growing past 1 on looping states (its whole part counts the loops) and stops at 1 otherwise.
struct AnimStateInfo {
  int shortNameHash = 0;
  float normalizedTime = 0.0f;
  float length = 0.0f;
  bool loop = false;
};

struct AnimParameterInfo {
  std::string name;
  int nameHash = 0;
  AnimParamType type = AnimParamType::Float;
};

// Plays an AnimatorGraph on its object. Every active and enabled animator advances once per
// frame after the OnFrame calls, by the scaled frame time (unscaled when so set) × `speed`.
// Play only asks for a state: the switch happens at the animator's next update, so
// CurrentState right after Play still reports the old state. Crossing an event's time calls
// its method on this object, also at a loop's wrap; a method nobody receives logs a warning
// once per animator. Triggers stay set until a transition consumes them or ClearTrigger.
// Unknown states and parameters log a warning and change nothing; getters then read 0/false.
class StateAnimator final : public Component {
 public:
  static constexpr float ContinueTime = -std::numeric_limits<float>::infinity();

  StateAnimator();

  float speed = 1.0f;
  AnimUpdateMode updateMode = AnimUpdateMode::Scaled;
  AnimCullingMode cullingMode = AnimCullingMode::AlwaysAnimate;

  // Sets the graph (absent: none) and rebinds: every layer at its default state, time 0,
  // parameters at their defaults.
  void SetGraph(Ref<AnimatorGraph> graph);
  Ref<AnimatorGraph> Graph() const { return graph_; }

  // `layer` -1 takes the first layer that has the state. With `normalizedTime` ContinueTime a
  // state that is already playing continues and another starts at 0; any other value
  // (re)starts the state at that normalised time.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = ContinueTime);
  void Play(int stateHash, int layer = -1, float normalizedTime = ContinueTime);

  void SetBool(std::string_view name, bool value) { SetBool(NameHash(name), value); }
  void SetBool(int id, bool value);
  void SetInt(std::string_view name, int value) { SetInt(NameHash(name), value); }
  void SetInt(int id, int value);
  void SetFloat(std::string_view name, float value) { SetFloat(NameHash(name), value); }
  void SetFloat(int id, float value);
  void SetTrigger(std::string_view name) { SetTrigger(NameHash(name)); }
  void SetTrigger(int id);
  void ClearTrigger(std::string_view name) { ClearTrigger(NameHash(name)); }
  void ClearTrigger(int id);
  // Bools and triggers.
  bool GetBool(std::string_view name) const { return GetBool(NameHash(name)); }
  bool GetBool(int id) const;
  int GetInt(std::string_view name) const { return GetInt(NameHash(name)); }
  int GetInt(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(NameHash(name)); }
  float GetFloat(int id) const;

  // The graph's parameters; empty without a graph.
  std::vector<AnimParameterInfo> Parameters() const;
  static int NameHash(std::string_view name);

  int LayerCount() const { return static_cast<int>(layers_.size()); }
  // A bad layer, or no graph, reads all zero.
  AnimStateInfo CurrentState(int layer) const;

  // Advances by `dt` seconds × `speed` now, whether enabled or not.
  void Update(float dt);
  // Back to the default states at time 0 and the default parameter values.
  void Rebind();

 protected:
  void OnCreate() override;

 private:
  REFLECT_FRIEND;
  struct LayerState {
    int state = -1;
    double time = 0.0;  // seconds of state time since the state started
    bool hasPending = false;
    int pendingState = -1;
    float pendingNormalized = ContinueTime;
  };
  struct ParamValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };

  const AnimParameter* Param(int id, AnimParamType wanted, std::string_view what, ParamValue** value);
  const AnimParameter* ParamConst(int id, const ParamValue** value) const;
  void AdvanceLayer(int layer, float dt);
  // False when this animator was destroyed by a receiver.
  bool FireEvents(const AnimState& state, double from, double to, bool includeEnd);
  void TakeTransitions(int layer);
  bool ConditionHolds(const AnimCondition& condition) const;

  Ref<AnimatorGraph> graph_;
  std::vector<LayerState> layers_;
  std::vector<ParamValue> values_;
  std::set<std::string> warnedEvents_;
};

}  // namespace engine
