/*
 * Names a group and ties it to its mixer.
 */
#include "engine/audio/MixerGroup.h"

#include "engine/audio/Mixer.h"

namespace engine {

MixerGroup::MixerGroup(Mixer& owner, std::string groupName) : owner_(&owner) { name = std::move(groupName); }

}  // namespace engine
