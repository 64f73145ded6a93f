#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

// The port's set-up object. Before the first scene on Android the start-up hook works out where
// the expansion data file must lie, takes over a copy left under an older name, decides whether
// the file may be used and creates the persistent object "VOBoot", whose screen comes first.
// The static results are written once by the hook and read by the set-up object; they are
// reset when the engine shuts down. Main thread only; nothing here throws outward.
class VOBoot : public engine::Component {
 public:
  // True while the set-up screen owns the display.
  static bool SetupActive;
  // The expansion data file the app expects and its folder.
  static std::string bootObbPath;
  static std::string bootObbDir;
  // Why the installed data cannot be used; empty when it can.
  static std::string bootWhy;
  static bool bootDataOk;

  // The expected SHA-256 of the data file (64 hexadecimal characters) or empty: the build
  // setting EMBERWAKE_EXPECTED_OBB_SHA256. Tests may change it; shutdown puts the setting back.
  static std::string EXPECTED_OBB_SHA256;

  // This object's copy of the data-file path.
  std::string obbPath;

  // The start-up hook: off Android it does nothing.
  static void Boot();
  static void ResolveObbPathStatic();
  static void AdoptStrayObb();
  static bool ObbLooksValidStatic(std::string& why);
  // "<digest or nohash>:<size>".
  static std::string StampFor(int64_t size);
  // vo_data_stamp.txt in the persistent data folder.
  static std::string StampPath();

  // "installed, {0} MB", or "installed" when the size of `obbPath` cannot be read.
  std::string DescribeInstalledData() const;
};
