#include "port/companion/VODualScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

bool VODualScreen::started = false;

namespace {

const bool registered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"VODualScreen", 0, nullptr, [] { VODualScreen::started = false; }});
  return true;
}();

}  // namespace

REFLECT_TYPE(VODualScreen, engine::Component) {}

void VODualScreen::EnsureStarted() {
  if (started) return;
  started = true;
  engine::SceneObject& object = engine::SceneObject::Create("VODualScreen");
  object.KeepAcrossLoads();
  object.AddComponent<VODualScreen>();
}
