#include "port/companion/VODualScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(VODualScreen, engine::Component) {}

namespace {

// The companion's statics outlive an engine run; a fresh engine (the next test, a restart)
// starts with no companion and the inventory closed.
const bool voDualScreenRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"VODualScreen", 0, nullptr, [] {
                                                        VODualScreen::started = false;
                                                        VODualScreen::GameInventoryOpen = false;
                                                      }});
  return true;
}();

}  // namespace

void VODualScreen::EnsureStarted() {
  if (started) return;
  started = true;
  engine::SceneObject& object = engine::SceneObject::Create("VODualScreen");
  object.KeepAcrossLoads();
  object.AddComponent<VODualScreen>();
}
