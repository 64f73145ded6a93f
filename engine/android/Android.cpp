#include "engine/android/Android.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/android/Framework.h"
#include "engine/android/GpuPlugin.h"
#include "engine/android/VOAux.h"
#include "engine/android/VOController.h"
#include "engine/android/VOPicker.h"
#include "engine/core/Engine.h"
#include "engine/core/ThreadPoolExecutor.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Plugins.h"

#ifndef EMBERWAKE_VERSION_CODE
#define EMBERWAKE_VERSION_CODE 1
#endif
#ifndef EMBERWAKE_APK_OBB_GUID
#define EMBERWAKE_APK_OBB_GUID ""
#endif

namespace engine::android {

namespace {

constexpr int WorkerThreads = 2;

struct Installation {
  // Declared first so it is destroyed last: the workers finish before the stand-ins go.
  std::unique_ptr<ThreadPoolExecutor> ownExecutor;
  std::unique_ptr<Framework> framework;
  std::unique_ptr<VOPicker> picker;
  std::unique_ptr<VOAux> aux;
  std::unique_ptr<VOController> controller;
  // Declared after aux, which its constructor is given by reference, so it is destroyed before
  // aux.
  std::unique_ptr<GpuPlugin> gpu;
  std::vector<std::string> classes;
  int hookToken = -1;
};

// The slot is created on the first call, so it does not depend on the order of static
// initialisation. Null means nothing is installed.
std::unique_ptr<Installation>& Current() {
  static std::unique_ptr<Installation> current;
  return current;
}

Installation& Require() {
  if (!Current()) {
    std::fputs("engine::android: the stand-ins are used before android::Install\n", stderr);
    std::abort();
  }
  return *Current();
}

// Initialised for its side effect while statics are set up: it hands Engine the Uninstall call for
// this module.
const bool androidRegistered = [] {
  Engine::RegisterModule(EngineModule{"android", 50, {}, [] { Uninstall(); }});
  return true;
}();

}  // namespace

AndroidConfig::AndroidConfig() : versionCode(EMBERWAKE_VERSION_CODE), apkObbGuid(EMBERWAKE_APK_OBB_GUID) {}

void Install(const AndroidConfig& config) {
  // The earlier installation goes first: it uses the same class names, so unregistering it later
  // would remove the new entries.
  Uninstall();
  auto install = std::make_unique<Installation>();
  Executor* executor = config.executor;
  if (executor == nullptr) {
    install->ownExecutor = std::make_unique<ThreadPoolExecutor>(WorkerThreads);
    executor = install->ownExecutor.get();
  }
  install->framework = std::make_unique<Framework>(config);
  install->picker = std::make_unique<VOPicker>(config, *executor);
  install->aux = std::make_unique<VOAux>(config);
  install->controller = std::make_unique<VOController>(config);
  install->gpu = std::make_unique<GpuPlugin>(config, *install->aux);

  install->framework->Register();
  install->picker->Register();
  install->aux->Register();
  install->controller->Register();
  install->gpu->Register();
  install->classes = install->framework->ClassNames();
  install->classes.emplace_back(VOPicker::ClassName);
  install->classes.emplace_back(VOAux::ClassName);
  install->classes.emplace_back(VOController::ClassName);
  // The hook keeps a plain pointer. Moving the Installation's owner does not move the VOAux, and
  // Uninstall removes the hook before the object is destroyed.
  VOAux* aux = install->aux.get();
  // After the engine's input update, whose touches of the second display it reads.
  install->hookToken = Engine::AddHook(FramePoint::InputUpdate, 100, [aux] { aux->ApplyTouches(); });
  Current() = std::move(install);
}

void Uninstall() {
  std::unique_ptr<Installation> install = std::move(Current());
  if (!install) return;
  Engine::RemoveHook(install->hookToken);
  for (const std::string& name : install->classes) JavaBridge::UnregisterClass(name);
  Plugins::Unregister(GpuPlugin::Name);
}

bool IsInstalled() { return Current() != nullptr; }

Framework& Device() { return *Require().framework; }
VOPicker& Picker() { return *Require().picker; }
VOAux& Aux() { return *Require().aux; }
VOController& Controller() { return *Require().controller; }
GpuPlugin& Gpu() { return *Require().gpu; }

}  // namespace engine::android
