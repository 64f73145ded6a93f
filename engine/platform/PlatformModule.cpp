// Ties the platform services to the engine's run: Engine::Init configures the application
// facts from the engine configuration, and Engine::Shutdown saves and closes the preferences.

#include "engine/core/Engine.h"
#include "engine/platform/App.h"
#include "engine/platform/Prefs.h"

namespace engine {

namespace {

void ConfigureFromEngine() {
  const EngineConfig& engineConfig = Engine::Config();
  AppConfig config;
  config.dataFolder = engineConfig.dataFolder;
  config.persistentFolder = engineConfig.persistentFolder;
  config.streamingFolder = engineConfig.streamingFolder;
  if (engineConfig.platformId >= 0) config.platform = PlatformId(engineConfig.platformId);
  config.simulatedAndroid = AppConfig::SimulatedAndroidFromEnvironment();
  config.commandLine = engineConfig.commandLine;
  App::ResetForTests();
  App::Configure(config);
}

const bool platformModuleRegistered = [] {
  Engine::RegisterModule(EngineModule{"platform", -100, ConfigureFromEngine, [] {
                                        if (Prefs::IsOpen()) Prefs::Close();
                                      }});
  return true;
}();

}  // namespace

}  // namespace engine
