#pragma once

#include <memory>

namespace engine {

class MachineData;

// The shared, immutable data a machine is built from. Copying shares it: copies of a template
// rebuild the same graph.
struct MachineSource {
  std::shared_ptr<const MachineData> data;
};

}  // namespace engine
