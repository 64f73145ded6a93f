/*
 * Ties the store SDK's life to one persistent component: creation claims the singleton and starts
 * the SDK, each frame pumps it, and destruction shuts it down. isInitialized is set only after a
 * successful start and gates both the pumping and the shutdown. A failed start still leaves the
 * component as the singleton, so Instance returns it and does not try again.
 */
#include "services/GogGalaxyManager.h"

#include <exception>

#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/platform/StoreServices.h"
#include "engine/reflect/Reflect.h"
#include "services/StoreBuildSettings.h"
#include "services/StoreCall.h"

// The credentials are not reflected: scene data cannot carry them.
REFLECT_TYPE(GogGalaxyManager, engine::Component) { REFLECT_FIELD_NOSAVE(isInitialized); }

namespace {

// A fresh engine (the next test, a restart) starts without a singleton.
const bool gogGalaxyManagerRegistered = [] {
  // The reference is static and would otherwise carry over from one engine to the next.
  engine::Engine::RegisterModule(
      engine::EngineModule{"GogGalaxyManager", 0, nullptr, [] { GogGalaxyManager::singleton.Reset(); }});
  return true;
}();

}  // namespace

GogGalaxyManager* GogGalaxyManager::Instance() {
  if (GogGalaxyManager* existing = singleton.Get()) return existing;
  engine::SceneObject& object = engine::SceneObject::Create("GogGalaxyManager");
  // Becomes the singleton while it is created.
  return &object.AddComponent<GogGalaxyManager>();
}

bool GogGalaxyManager::IsInitialized() {
  const GogGalaxyManager* existing = singleton.Get();
  // Both parts are needed, since a singleton whose start failed still exists.
  return existing != nullptr && existing->isInitialized;
}

void GogGalaxyManager::OnCreate() {
  if (singleton && singleton.Get() != this) {
    // This destroys the component's own object, so nothing may touch members afterwards. OnDestroy
    // then leaves the SDK alone, because the singleton is another instance.
    engine::DestroyNow(Object());
    return;
  }
  singleton = engine::Ref<GogGalaxyManager>(this);
  Object().KeepAcrossLoads();
  clientID = StoreBuildSettings::SecondStoreClientId();
  clientSecret = StoreBuildSettings::SecondStoreClientSecret();
  try {
    engine::StoreServices::Sdk().Init(engine::StoreSdkInitParams{clientID, clientSecret});
  } catch (const engine::StoreSdkError& error) {
    engine::Log::Error(std::string("Failed to initialize GOG Galaxy: Error = ") + error.what(), this);
    return;
  } catch (const std::exception& error) {
    engine::Log::Exception(error.what(), this);
    return;
  }
  engine::Log::Info("Galaxy SDK was initialized", this);
  // Reached only when Init did not throw.
  isInitialized = true;
}

void GogGalaxyManager::OnFrame() {
  if (isInitialized) StoreCall([] { engine::StoreServices::Sdk().ProcessData(); });
}

void GogGalaxyManager::OnDestroy() {
  if (singleton.Get() != this) return;
  // Released even if the SDK never started, so that Instance can make a new one.
  singleton.Reset();
  if (!isInitialized) return;
  isInitialized = false;
  if (engine::App::IsEditor()) {
    StoreCall([] { engine::StoreServices::Sdk().ShutdownEx(engine::StoreSdkShutdownParams{true}); });
  } else {
    StoreCall([] { engine::StoreServices::Sdk().Shutdown(true); });
  }
}
