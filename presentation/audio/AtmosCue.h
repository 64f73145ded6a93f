#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "presentation/audio/AtmosChannels.h"

namespace engine {
class Snapshot;
}

// A data asset naming the atmosphere channels that sound together, and the mix to blend to.
class AtmosCue : public engine::Object {
 public:
  engine::Ref<engine::Snapshot> snapshot;
  // One flag per channel, indexed by AtmosChannels: 0 off, anything else on. Channels beyond
  // the list are off. (Whole numbers: the record reader has no lists of bool.)
  std::vector<int32_t> isChannelEnabled;

  engine::Snapshot* Snapshot() const;
  bool IsChannelEnabled(AtmosChannels channel) const;
};
