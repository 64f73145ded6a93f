#pragma once

// The four numbers of a build's version.
struct GameVersion {
  int major = 0;
  int minor = 0;
  int revision = 0;
  int package = 0;
};
