#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Mixer;

// An output group of a Mixer; sources send to one. Owned by its mixer.
class MixerGroup final : public Object {
 public:
  MixerGroup(Mixer& owner, std::string groupName);

  Ref<Mixer> Owner() const { return owner_; }

 private:
  Ref<Mixer> owner_;
};

}  // namespace engine
