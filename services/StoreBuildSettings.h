#pragma once

#include <string>

// What the build says about the store back-ends: the plug-in file names that the SDK packages
// choose, and the second store's product credentials. The credentials come from a file kept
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
};
