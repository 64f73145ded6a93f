/*
 * Detects a streaming build by looking for its marker among the packaged plug-ins.
 */
#include "services/StreamingOnlineSubsystem.h"

#include "engine/platform/Files.h"
#include "persistence/DesktopPlatform.h"

bool StreamingOnlineSubsystem::IsPackaged(DesktopPlatform& platform) {
  return platform.IncludesPlugin(engine::Files::Combine("x86_64", "IsStreamingBuild"));
}
