#include "services/GameCoreOnlineSubsystem.h"

#include "engine/platform/Files.h"
#include "persistence/DesktopPlatform.h"
#include "services/StoreBuildSettings.h"

bool GameCoreOnlineSubsystem::IsPackaged(DesktopPlatform& platform) {
  return platform.IncludesPlugin(engine::Files::Combine("x86_64", StoreBuildSettings::ConsoleRuntimeThunksLibrary()));
}
