#pragma once

#include <memory>

#include "engine/platform/IConsoleRuntime.h"
#include "engine/platform/IStoreClient.h"
#include "engine/platform/IStoreSdk.h"

namespace engine {

// The online store clients and the console runtime. On this system none is present: the
// defaults answer "not present" to everything (Init fails, no achievements, no users, every
// asynchronous call completes with ConsoleNotPresent at the next Dispatch). Tests install
// scriptable fakes; Reset puts the defaults back.
class StoreServices final {
 public:
  StoreServices() = delete;

  static IStoreClient& Client();
  static IStoreSdk& Sdk();
  static IConsoleRuntime& Console();

  // Takes ownership; nullptr restores the "not present" implementation.
  static void SetClient(std::unique_ptr<IStoreClient> client);
  static void SetSdk(std::unique_ptr<IStoreSdk> sdk);
  static void SetConsole(std::unique_ptr<IConsoleRuntime> console);
  static void Reset();
};

}  // namespace engine
