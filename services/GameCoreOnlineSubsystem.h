#pragma once

class DesktopPlatform;

// The console runtime's desktop back-end. So far only its probe: the back-end itself is not
// part of this build, so the platform never creates it.
class GameCoreOnlineSubsystem {
 public:
  GameCoreOnlineSubsystem() = delete;

  // Whether the runtime's thunk library lies in the plug-in folder.
  static bool IsPackaged(DesktopPlatform& platform);
};
