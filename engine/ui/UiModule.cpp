// The ui module's engine hooks: the GUI driver and the early update of the event system.

#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/GuiRecorder.h"

namespace engine {

namespace {

// The event system runs before ordinary components so menus see this frame's input first.
constexpr int EventSystemOrder = -1000;

const bool uiModuleRegistered = [] {
  Engine::RegisterModule(EngineModule{
      "ui", 60,
      [] {
        GuiRecorder::Reset();
        if (Engine::ExecutionOrderOf("UiEventSystem") == 0) Engine::SetExecutionOrder("UiEventSystem", EventSystemOrder);
        Engine::SetGuiDriver([](const std::function<void()>& pass) { GuiRecorder::RunFrame(pass); });
      },
      [] { GuiRecorder::Reset(); }});
  return true;
}();

}  // namespace

}  // namespace engine
