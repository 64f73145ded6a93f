#pragma once

#include <cstdint>

// The atmosphere bank's channels; the value is the index into an atmosphere cue's flags and
// the audio manager's atmosphere sources. Values are stored in asset data.
enum class AtmosChannels : int32_t {
  CaveWind = 0,
  SurfaceWind1 = 1,
  GrassyWind = 2,
  SurfaceWind2 = 3,
  CaveNoises = 4,
  RainIndoor = 5,
  RainOutdoor = 6,
  Duzizuvar = 7,
  Fungus = 8,
  FogCanyon = 9,
  Waterways = 10,
  WaterfallMed = 11,
  MinesCrystal = 12,
  MinesMachinery = 13,
  Zodivove = 14,
  MiscWind = 15,
};
