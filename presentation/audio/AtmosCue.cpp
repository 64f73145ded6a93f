/*
 * Looks up what an atmosphere cue asks for: the snapshot to blend to and whether a given channel
 * sounds. AudioManager asks it about every index of its own source list, which need not be as long
 * as the flag list.
 */
#include "presentation/audio/AtmosCue.h"

#include <cstddef>

#include "engine/audio/Snapshot.h"
#include "engine/reflect/Reflect.h"

REFLECT_ENUM(AtmosChannels, "AtmosChannels") {
  REFLECT_ENUM_VALUE(CaveWind);
  REFLECT_ENUM_VALUE(SurfaceWind1);
  REFLECT_ENUM_VALUE(GrassyWind);
  REFLECT_ENUM_VALUE(SurfaceWind2);
  REFLECT_ENUM_VALUE(CaveNoises);
  REFLECT_ENUM_VALUE(RainIndoor);
  REFLECT_ENUM_VALUE(RainOutdoor);
  REFLECT_ENUM_VALUE(Duzizuvar);
  REFLECT_ENUM_VALUE(Fungus);
  REFLECT_ENUM_VALUE(FogCanyon);
  REFLECT_ENUM_VALUE(Waterways);
  REFLECT_ENUM_VALUE(WaterfallMed);
  REFLECT_ENUM_VALUE(MinesCrystal);
  REFLECT_ENUM_VALUE(MinesMachinery);
  REFLECT_ENUM_VALUE(Zodivove);
  REFLECT_ENUM_VALUE(MiscWind);
}

REFLECT_TYPE(AtmosCue, engine::Object) {
  REFLECT_FIELD(snapshot);
  REFLECT_FIELD(isChannelEnabled);
}

engine::Snapshot* AtmosCue::Snapshot() const { return snapshot.Get(); }

// With four flags stored, RainIndoor (5) is past the end and gives false; a stored 2 counts as on.
bool AtmosCue::IsChannelEnabled(AtmosChannels channel) const {
  const auto index = static_cast<int32_t>(channel);
  if (index < 0 || static_cast<std::size_t>(index) >= isChannelEnabled.size()) return false;
  return isChannelEnabled[static_cast<std::size_t>(index)] != 0;
}
