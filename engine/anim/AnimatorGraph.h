#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// The argument an animation event passes to its method: none, an int, a float or a text.
using AnimEventArgument = std::variant<std::monostate, int, float, std::string>;

// Calls `method` on the animator's object when the state's time crosses `time` (seconds of
// state time, 0 to the state's length).
struct AnimEvent {
  float time = 0.0f;
  std::string method;
  AnimEventArgument argument;
};

struct AnimState {
  std::string name;
  int shortNameHash = 0;  // AnimNameHash(name); filled by AddState when left 0
  float length = 1.0f;    // seconds at speed 1
  bool loop = false;
  float speed = 1.0f;
  std::vector<AnimEvent> events;  // any order; fired in time order
};

enum class AnimParamType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimParameter {
  std::string name;
  AnimParamType type = AnimParamType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

// If/IfNot test bools and triggers; Greater/Less test floats and ints; Equals/NotEqual ints.
struct AnimCondition {
  std::string parameter;
  AnimConditionMode mode = AnimConditionMode::If;
  float threshold = 0.0f;
};

// A jump from `from` (empty: any state) to `to`, taken when every condition holds and, with
// an exit time, once the normalised time of `from` has reached `exitTime`. Triggers in the
// conditions are consumed when the transition is taken.
struct AnimTransition {
  std::string from;
  std::string to;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
};

struct AnimLayer {
  std::string name;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  int defaultState = 0;  // index into states
};

// A clip of the graph, by name, for length look-ups.
struct AnimClip {
  std::string name;
  float length = 0.0f;
};

// The data of a state animator: layers of states and transitions, parameters and the clip
// list. An asset: animators refer to it and never change it, so one graph serves many.
class AnimatorGraph final : public Object {
 public:
  std::vector<AnimLayer> layers;
  std::vector<AnimParameter> parameters;
  std::vector<AnimClip> clips;

  // Adds a layer and returns its index.
  int AddLayer(std::string layerName);
  // Adds a state to `layer` (a missing layer is created), filling its hash from its name.
  void AddState(int layer, AnimState state);
  void AddParameter(AnimParameter parameter);
  void AddTransition(int layer, AnimTransition transition);

  // Index of the state with this short-name hash in `layer`, or -1.
  int FindState(int layer, int shortNameHash) const;
  // Index of the parameter with this name hash, or -1.
  int FindParameter(int nameHash) const;
  // The length of the clip named `clipName`, or none when there is no such clip.
  [[nodiscard]] std::optional<float> ClipLength(std::string_view clipName) const;
};

}  // namespace engine
