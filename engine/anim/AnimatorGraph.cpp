/*
 * Builds up an animator graph's vectors and looks entries up by linear search. The Add functions
 * append, so indices already handed out stay valid, and the Find functions return the first match
 * when hashes repeat.
 */
#include "engine/anim/AnimatorGraph.h"

#include "engine/anim/NameHash.h"

namespace engine {

int AnimatorGraph::AddLayer(std::string layerName) {
  layers.push_back(AnimLayer{std::move(layerName), {}, {}, 0});
  return static_cast<int>(layers.size()) - 1;
}

void AnimatorGraph::AddState(int layer, AnimState state) {
  // A negative layer means layer 0, and missing layers are filled in up to the index: adding to
  // layer 2 of an empty graph creates "Base Layer", "Layer" and "Layer".
  if (layer < 0) layer = 0;
  while (static_cast<int>(layers.size()) <= layer) AddLayer(layers.empty() ? "Base Layer" : "Layer");
  if (state.shortNameHash == 0) state.shortNameHash = AnimNameHash(state.name);
  layers[static_cast<std::size_t>(layer)].states.push_back(std::move(state));
}

void AnimatorGraph::AddParameter(AnimParameter parameter) { parameters.push_back(std::move(parameter)); }

void AnimatorGraph::AddTransition(int layer, AnimTransition transition) {
  if (layer < 0) layer = 0;
  while (static_cast<int>(layers.size()) <= layer) AddLayer(layers.empty() ? "Base Layer" : "Layer");
  layers[static_cast<std::size_t>(layer)].transitions.push_back(std::move(transition));
}

int AnimatorGraph::FindState(int layer, int shortNameHash) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].shortNameHash == shortNameHash) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorGraph::FindParameter(int nameHash) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    // Parameters store no hash, unlike states, so each lookup hashes the names again.
    if (AnimNameHash(parameters[i].name) == nameHash) return static_cast<int>(i);
  }
  return -1;
}

std::optional<float> AnimatorGraph::ClipLength(std::string_view clipName) const {
  for (const AnimClip& clip : clips) {
    if (clip.name == clipName) return clip.length;
  }
  return std::nullopt;
}

}  // namespace engine
