// Registers the 2D simulation with the engine: the world lives from Engine::Init to
// Engine::Shutdown, and each physics step runs it after the OnPhysicsStep calls.

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

int g_hook = 0;

const bool physicsModuleRegistered = [] {
  Engine::RegisterModule(EngineModule{
      "physics2d", 0,
      [] {
        PhysicsWorld::Create();
        g_hook = Engine::AddHook(FramePoint::PhysicsSimulation, 0, [] {
          if (PhysicsWorld* w = PhysicsWorld::Current()) w->Step(Time::FixedDelta());
        });
      },
      [] {
        Engine::RemoveHook(g_hook);
        PhysicsWorld::DestroyCurrent();
      }});
  return true;
}();

}  // namespace

}  // namespace engine
