// The ui module's engine hooks: the GUI driver and the early update of the event system.

#include <functional>

#include "engine/core/Engine.h"
#include "engine/input/RawInput.h"
#include "engine/render/Render.h"
#include "engine/ui/GuiComposite.h"
#include "engine/ui/GuiRecorder.h"

namespace engine {

namespace {

// The event system runs before ordinary components so menus see this frame's input first.
constexpr int EventSystemOrder = -1000;
constexpr int PointerButtons = 3;

// The pointer's presses and releases of this frame reach the GUI as a mouse's would, at the
// pointer's place in GUI pixels (rows from the top).
void QueuePointerEvents() {
  const Vec3 at = RawInput::MousePosition();
  const Vec2 gui(at.x, float(Render::ScreenHeight()) - at.y);
  for (int button = 0; button < PointerButtons; ++button) {
    if (RawInput::MouseButtonDown(button)) GuiRecorder::InjectMouseDown(gui, button);
    if (RawInput::MouseButtonUp(button)) GuiRecorder::InjectMouseUp(gui, button);
  }
}

const bool uiModuleRegistered = [] {
  Engine::RegisterModule(EngineModule{"ui", 60,
                                      [] {
                                        GuiRecorder::Reset();
                                        if (Engine::ExecutionOrderOf("UiEventSystem") == 0)
                                          Engine::SetExecutionOrder("UiEventSystem", EventSystemOrder);
                                        Engine::SetGuiDriver([](const std::function<void()>& pass) {
                                          QueuePointerEvents();
                                          GuiRecorder::RunFrame(pass);
                                          GuiComposite::DrawLastRepaint();
                                        });
                                      },
                                      [] { GuiRecorder::Reset(); }});
  return true;
}();

}  // namespace

}  // namespace engine
