/*
 * Holds a mix's target values and passes itself to the owning mixer, which keeps all the blend
 * state; without an owner, BlendTo only logs a warning.
 */
#include "engine/audio/Snapshot.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

Snapshot::Snapshot(Mixer& owner, std::string snapshotName, std::map<std::string, float> snapshotValues)
    : values(std::move(snapshotValues)), owner_(&owner) {
  name = std::move(snapshotName);
}

void Snapshot::BlendTo(float seconds) {
  Mixer* mixer = owner_.Get();
  if (mixer == nullptr) {
    Log::Warning(Format("Snapshot '{0}' has no mixer.", name), this);
    return;
  }
  mixer->StartBlend(*this, seconds);
}

}  // namespace engine
