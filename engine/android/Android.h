#pragma once

#include "engine/android/AndroidConfig.h"

namespace engine::android {

class Framework;
class GpuPlugin;
class VOAux;
class VOController;
class VOPicker;

// Registers every stand-in with JavaBridge and Plugins, replacing an earlier installation.
// The classes answer only while the platform is Android. The installation lasts until
// Uninstall or Engine::Shutdown.
void Install(const AndroidConfig& config = {});
void Uninstall();
bool IsInstalled();

// The installed stand-ins, for tests and the app; calling one before Install is a programming
// error and stops the program.
Framework& Device();
VOPicker& Picker();
VOAux& Aux();
VOController& Controller();
GpuPlugin& Gpu();

}  // namespace engine::android
