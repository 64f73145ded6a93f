/*
 * Copies three stored controller settings into the device manager's options once, when the
 * component is created, and gives up with an error if that manager is already set up.
 */
#include "input/NativeInputModuleManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/input/DeviceManager.h"
#include "engine/reflect/Reflect.h"

#include "flow/GameManager.h"
#include "persistence/GameSettings.h"

void NativeInputModuleManager::OnCreate() {
  if (engine::DeviceManager::IsSetUp()) {
    engine::Log::Error("Too late to enable native input module.", this);
    return;
  }
  GameManager* manager = GameManager::UnsafeInstance();
  // With no game manager, or one without settings, a temporary settings object is loaded instead,
  // so the switches get written either way.
  std::shared_ptr<GameSettings> settings = manager != nullptr ? manager->gameSettings : nullptr;
  if (settings == nullptr) settings = std::make_shared<GameSettings>();
  settings->LoadControllerSettings();
  engine::NativeInputOptions& options = engine::DeviceManager::Options();
  options.nativeInput = settings->nativeInput;
  options.xInput = settings->xInput;
  options.appleMFi = settings->appleMFi;
}

REFLECT_TYPE(NativeInputModuleManager, engine::Component) {}
