// Registration of the animator component and of the graph asset with its records, so that
// scene files can name them, graphs can be read as data, and copies keep their graph.

#include <memory>
#include <string>
#include <typeindex>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/NameHash.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TextData.h"

namespace {

// A graph as data: a JSON record of its layers, parameters and clips. States left without a
// hash get their name's, as AddState gives them, so that plays by name find them.
std::unique_ptr<engine::Object> LoadGraph(const engine::TextData& source, std::string& error) {
  auto graph = std::make_unique<engine::AnimatorGraph>();
  const engine::JsonReadResult read = engine::Json::Read(source.Text(), *graph);
  if (!read) {
    error = "Animator graph \"" + source.name + "\" is not an AnimatorGraph record: " + read.message;
    return nullptr;
  }
  for (engine::AnimLayer& layer : graph->layers) {
    for (engine::AnimState& state : layer.states) {
      if (state.shortNameHash == 0) state.shortNameHash = engine::AnimNameHash(state.name);
    }
  }
  return graph;
}

const bool graphLoaderRegistered = [] {
  engine::Assets::RegisterLoader(std::type_index(typeid(engine::AnimatorGraph)), &LoadGraph);
  return true;
}();

}  // namespace

REFLECT_ENUM(engine::AnimParamType, "AnimParamType") {
  REFLECT_ENUM_VALUE(Float);
  REFLECT_ENUM_VALUE(Int);
  REFLECT_ENUM_VALUE(Bool);
  REFLECT_ENUM_VALUE(Trigger);
}

REFLECT_ENUM(engine::AnimConditionMode, "AnimConditionMode") {
  REFLECT_ENUM_VALUE(If);
  REFLECT_ENUM_VALUE(IfNot);
  REFLECT_ENUM_VALUE(Greater);
  REFLECT_ENUM_VALUE(Less);
  REFLECT_ENUM_VALUE(Equals);
  REFLECT_ENUM_VALUE(NotEqual);
}

REFLECT_ENUM(engine::AnimUpdateMode, "AnimUpdateMode") {
  REFLECT_ENUM_VALUE(Scaled);
  REFLECT_ENUM_VALUE(Unscaled);
}

REFLECT_ENUM(engine::AnimCullingMode, "AnimCullingMode") {
  REFLECT_ENUM_VALUE(AlwaysAnimate);
  REFLECT_ENUM_VALUE(CullUpdateTransforms);
  REFLECT_ENUM_VALUE(CullCompletely);
}

// The event argument (none, int, float or text) has no field form; events read from data
// carry none.
REFLECT_RECORD(engine::AnimEvent) {
  REFLECT_FIELD(time);
  REFLECT_FIELD(method);
}

REFLECT_RECORD(engine::AnimState) {
  REFLECT_FIELD(name);
  REFLECT_FIELD(shortNameHash);
  REFLECT_FIELD(length);
  REFLECT_FIELD(loop);
  REFLECT_FIELD(speed);
  REFLECT_FIELD(events);
}

REFLECT_RECORD(engine::AnimParameter) {
  REFLECT_FIELD(name);
  REFLECT_FIELD(type);
  REFLECT_FIELD(defaultFloat);
  REFLECT_FIELD(defaultInt);
  REFLECT_FIELD(defaultBool);
}

REFLECT_RECORD(engine::AnimCondition) {
  REFLECT_FIELD(parameter);
  REFLECT_FIELD(mode);
  REFLECT_FIELD(threshold);
}

REFLECT_RECORD(engine::AnimTransition) {
  REFLECT_FIELD(from);
  REFLECT_FIELD(to);
  REFLECT_FIELD(conditions);
  REFLECT_FIELD(hasExitTime);
  REFLECT_FIELD(exitTime);
}

REFLECT_RECORD(engine::AnimLayer) {
  REFLECT_FIELD(name);
  REFLECT_FIELD(states);
  REFLECT_FIELD(transitions);
  REFLECT_FIELD(defaultState);
}

REFLECT_RECORD(engine::AnimClip) {
  REFLECT_FIELD(name);
  REFLECT_FIELD(length);
}

REFLECT_TYPE(engine::AnimatorGraph, engine::Object) {
  REFLECT_FIELD(layers);
  REFLECT_FIELD(parameters);
  REFLECT_FIELD(clips);
}

// `graph` goes through SetGraph, files and copies alike: it rebinds the animator's layers and
// parameters, which is as safe on a copy not yet created as on a live one.
REFLECT_TYPE(engine::StateAnimator, engine::Component) {
  REFLECT_FIELD(speed);
  REFLECT_FIELD(updateMode);
  REFLECT_FIELD(cullingMode);
  REFLECT_PROPERTY_SAVED(graph, Graph, SetGraph);
  REFLECT_METHOD(Rebind);
}
