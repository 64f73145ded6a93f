/*
 * Turns the store values that the build passes as macros into strings, and stops compilation if
 * one is undefined. A macro defined as an empty string still passes that check, so callers can
 * receive empty credentials.
 */
#include "services/StoreBuildSettings.h"

#if !defined(EMBERWAKE_STORE_SDK_GLUE_LIBRARY) || !defined(EMBERWAKE_CONSOLE_RUNTIME_THUNKS) || \
    !defined(EMBERWAKE_STORE_SDK_CLIENT_ID) || !defined(EMBERWAKE_STORE_SDK_CLIENT_SECRET) ||           \
    !defined(EMBERWAKE_CONSOLE_SCID)
#error "The store build settings must be defined by the build (services/CMakeLists.txt)"
#endif

std::string StoreBuildSettings::SecondStoreGlueLibrary() { return EMBERWAKE_STORE_SDK_GLUE_LIBRARY; }
std::string StoreBuildSettings::ConsoleRuntimeThunksLibrary() { return EMBERWAKE_CONSOLE_RUNTIME_THUNKS; }
// Must not be written to a log, like the secret below.
std::string StoreBuildSettings::SecondStoreClientId() { return EMBERWAKE_STORE_SDK_CLIENT_ID; }
std::string StoreBuildSettings::SecondStoreClientSecret() { return EMBERWAKE_STORE_SDK_CLIENT_SECRET; }
std::string StoreBuildSettings::ConsoleServiceConfigurationId() { return EMBERWAKE_CONSOLE_SCID; }
