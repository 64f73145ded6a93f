// Game settings loaded from a damaged preferences file: every group, and the gamepad mappings
// kept as JSON texts in it.

#include <cstdint>

#include "engine/platform/Prefs.h"
#include "foundation/CoreLoop.h"
#include "persistence/GameSettings.h"
#include "persistence/Platform.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.ClearPersistent();
  fuzz.WritePersistent("prefs.json", fuzzsupport::Bytes(data, size));
  fuzz.Restart();
  CoreLoop::Init();
  Platform::Init();
  GameSettings s;
  s.LoadGameOptionsSettings();
  s.LoadControllerSettings();
  s.LoadVideoSettings();
  s.LoadOverscanSettings();
  s.LoadOverscanConfigured();
  s.LoadBrightnessSettings();
  s.LoadBrightnessConfigured();
  s.LoadAudioSettings();
  s.LoadKeyboardSettings();
  for (int pad = 0; pad <= 15; ++pad) (void)s.LoadGamepadSettings(static_cast<GlobalEnums::GamepadType>(pad));
  fuzz.RunFrames(1);
  return 0;
}
