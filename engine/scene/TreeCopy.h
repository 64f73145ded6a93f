#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/reflect/CopyFields.h"

namespace engine {

class Component;
class Object;
class SceneObject;

// Copies an object tree into an existing object, for Instantiate and for template copies in
// scene files. Module-only.
class TreeCopy {
 public:
  // Makes `target` a copy of `source`: tag, layer, local placement, components (through
  // their registered factories, enabled flags kept) and the children with their own active
  // flags, created under `target`. `target` keeps its name and active flag; the caller
  // keeps it inactive (or in a scene without lifecycle) until the copy is complete.
  // Afterwards every serialised field is copied, with references into the copied tree
  // pointed at the copies. `place`, when given, runs once the copy's objects all stand and
  // before any component goes on (so a move it makes reaches no copied component).
  static void Copy(const SceneObject& source, SceneObject& target, const std::function<void()>& place = {});

  // Copies what components of one exact type hold outside their registered fields (listener
  // lists that scene data or code bound), after their fields; references go through `remap`.
  // Registered before main.
  using ExtraCopy = void (*)(const Component& source, Component& target, const RefRemap& remap);
  static bool RegisterExtraCopy(std::string_view typeName, ExtraCopy copy);

 private:
  using Mapping = std::unordered_map<const Object*, Object*>;
  static void CopyStructure(const SceneObject& source, SceneObject& target, Mapping& map,
                            std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs);
  static void CopyFields(const std::vector<std::pair<const Component*, Component*>>& components,
                         const Mapping& map);
};

}  // namespace engine
