// Registers the input module: resets all input state at engine start and end, and runs the
// input update once per frame at the input point (after the physics steps).

#include "engine/core/Engine.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputInternal.h"
#include "engine/input/ScreenKeyboard.h"

namespace engine {

namespace {

void ResetAll() {
  input_detail::ResetActionSets();
  input_detail::ResetPackage();
  input_detail::ResetDevices();
  input_detail::ResetRawInput();
  InputAxes::Clear();
  Cursor::Reset();
  ScreenKeyboard::Reset();
}

void UpdateAll() {
  input_detail::UpdateDevices();
  input_detail::UpdateRawInput();
  input_detail::UpdatePackage();
  input_detail::UpdateActionSets();
}

const bool inputModuleRegistered = [] {
  Engine::RegisterModule(EngineModule{"input", 40,
                                      [] {
                                        ResetAll();
                                        Engine::AddHook(FramePoint::InputUpdate, 0, &UpdateAll);
                                      },
                                      [] { ResetAll(); }});
  return true;
}();

}  // namespace

}  // namespace engine
