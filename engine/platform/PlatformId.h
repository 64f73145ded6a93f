#pragma once

#include <string_view>

namespace engine {

// The runtime platform the game believes it runs on. The desktop numbers are fixed by stored
// scene data (menu conditions, controller pictures keyed by bit number), so they never change;
// the others are ours and stay below 64 so that they fit a 64-bit platform mask.
enum class PlatformId : int {
  MacEditor = 0,
  MacPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  LinuxPlayer = 13,
  LinuxEditor = 16,
  Android = 40,
  XboxConsole = 41,
  PlayStation4 = 42,
  PlayStation5 = 43,
  SwitchConsole = 44,
  // The console runtimes told apart by the console platform: the legacy one on the older
  // console, and the newer runtime on the older and the newer console.
  XboxOne = 45,
  GameCoreXboxOne = 46,
  GameCoreXboxSeries = 47,
};

// The platform's name as the logs write it ("Android", "LinuxPlayer").
constexpr std::string_view PlatformName(PlatformId id) {
  switch (id) {
    case PlatformId::MacEditor: return "MacEditor";
    case PlatformId::MacPlayer: return "MacPlayer";
    case PlatformId::WindowsPlayer: return "WindowsPlayer";
    case PlatformId::WindowsEditor: return "WindowsEditor";
    case PlatformId::LinuxPlayer: return "LinuxPlayer";
    case PlatformId::LinuxEditor: return "LinuxEditor";
    case PlatformId::Android: return "Android";
    case PlatformId::XboxConsole: return "XboxConsole";
    case PlatformId::PlayStation4: return "PlayStation4";
    case PlatformId::PlayStation5: return "PlayStation5";
    case PlatformId::SwitchConsole: return "SwitchConsole";
    case PlatformId::XboxOne: return "XboxOne";
    case PlatformId::GameCoreXboxOne: return "GameCoreXboxOne";
    case PlatformId::GameCoreXboxSeries: return "GameCoreXboxSeries";
  }
  return "Unknown";
}

constexpr bool IsConsolePlatform(PlatformId id) {
  return id == PlatformId::XboxConsole || id == PlatformId::PlayStation4 || id == PlatformId::PlayStation5 ||
         id == PlatformId::SwitchConsole || id == PlatformId::XboxOne || id == PlatformId::GameCoreXboxOne ||
         id == PlatformId::GameCoreXboxSeries;
}

// The three desktop players (the editors are not players).
constexpr bool IsDesktopPlayer(PlatformId id) {
  return id == PlatformId::WindowsPlayer || id == PlatformId::MacPlayer || id == PlatformId::LinuxPlayer;
}

}  // namespace engine
