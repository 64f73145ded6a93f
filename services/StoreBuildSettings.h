#pragma once

#include <string>

// What the build says about the store back-ends: the plug-in file names that the SDK packages
// choose, the second store's product credentials and the console title's service id. The credentials come from a file kept
// out of the source tree (EMBERWAKE_STORE_SDK_CREDENTIALS); without one they are empty. They
// are handed only to the SDK, never logged or shown.
class StoreBuildSettings {
 public:
  StoreBuildSettings() = delete;

  // Under "Plugins" and its "x86_64" folder.
  static std::string SecondStoreGlueLibrary();
  static std::string ConsoleRuntimeThunksLibrary();

  static std::string SecondStoreClientId();
  static std::string SecondStoreClientSecret();

  // The console title's service configuration id (8-4-4-4-12 hexadecimal digits).
  static std::string ConsoleServiceConfigurationId();
};
