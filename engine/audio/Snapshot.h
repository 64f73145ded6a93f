#pragma once

#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Mixer;

// A named mix of a Mixer: target values (dB) for some of its exposed parameters. Owned by
// its mixer.
class Snapshot final : public Object {
 public:
  Snapshot(Mixer& owner, std::string snapshotName, std::map<std::string, float> values);

  std::map<std::string, float> values;

  Ref<Mixer> Owner() const { return owner_; }
  // Blends the mixer's parameters linearly to this snapshot over `seconds` of unscaled time
  // (0 or less: at once, inside this call). Replaces any blend in progress, starting from
  // the values reached so far.
  void BlendTo(float seconds);

 private:
  Ref<Mixer> owner_;
};

}  // namespace engine
