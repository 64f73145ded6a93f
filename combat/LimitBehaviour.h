#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// Caps how many objects of one group are active at once: when a group grows past its limit,
// its oldest member is sent `forceRemoveEvent` and leaves the group. Groups are shared by
// every instance for the whole run; an empty `id` joins none.
class LimitBehaviour final : public engine::Component {
 public:
  // Group id to members, oldest first. Entries may read absent.
  static inline std::unordered_map<std::string, std::vector<engine::Ref<engine::SceneObject>>> behaviourLists;

  std::string id;
  int32_t limit = 5;
  std::string forceRemoveEvent = "REMOVE";

  void Add();
  void RemoveSelf();
  void RemoveFirst();

  void OnDisable() override;
};
