#pragma once

#include <string>
#include <string_view>

// Launch switches, read from the app's command line on first use in an engine run. Nothing in
// the game acts on them; in particular the remote save folder is kept as text and never used
// as a path.
class CommandLineArguments final {
 public:
  CommandLineArguments() = delete;

  // "--show-performance-hud"
  static bool ShowPerformanceHUD();
  // "--enable-developer-cheats"
  static bool EnableDeveloperCheats();
  // The rest of the last "--remote-save-directory=" argument; empty when there is none.
  static const std::string& RemoteSaveDirectory();

  // Whether `argument` is one of the switches above, as they are read (case aside).
  static bool IsLaunchSwitch(std::string_view argument);
};
