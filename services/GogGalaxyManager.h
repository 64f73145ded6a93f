#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Starts the second store's SDK on its own and pumps it each frame, as a persistent singleton;
// a second one destroys its object at creation. Nothing in the game creates it. The
// credentials come from the build's settings, never from scene data, and are never logged.
class GogGalaxyManager : public engine::Component {
 public:
  // The singleton, made on a new object "GogGalaxyManager" when there is none.
  static GogGalaxyManager* Instance();
  // A singleton exists and started the SDK.
  static bool IsInitialized();

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  std::string clientID;
  std::string clientSecret;
  bool isInitialized = false;

  static inline engine::Ref<GogGalaxyManager> singleton;
};
