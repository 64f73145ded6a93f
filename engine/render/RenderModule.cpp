// Installs the render module's frame work when the engine starts.

#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

const bool renderModuleRegistered = [] {
  Engine::RegisterModule(EngineModule{
      "render",
      100,
      [] {
        Render::Reset();
        Shader::DefineBuiltIns();
        Engine::AddHook(FramePoint::CameraPass, 0, [] { Render::RunCameraPass(); });
        Engine::AddHook(FramePoint::PluginEvents, 0, [] { Render::RunPluginEvents(); });
      },
      [] { Render::Reset(); },
  });
  return true;
}();

}  // namespace
}  // namespace engine
