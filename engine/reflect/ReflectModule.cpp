// Connects the registry to core: the type hooks (installed before main, so that core's
// AddComponent("Name"), TypeName() and delayed calls work from the first line of main) and the
// engine module that delivers MessageToNamed and reports registration problems.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeHooks.h"
#include "engine/reflect/MessageQueue.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

std::unique_ptr<Component> CreateComponentHook(std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  return type != nullptr ? type->CreateComponent() : nullptr;
}

std::string_view TypeNameOfHook(const std::type_info& cppType) {
  const TypeInfo* type = TypeRegistry::Instance().Find(cppType);
  return type != nullptr ? type->Name() : std::string_view();
}

bool IsAHook(const Component& component, std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::Instance().OfObject(component);
  return type != nullptr && type->IsA(typeName);
}

bool InvokeHook(Component& component, std::string_view method) { return CallMethod(component, method).has_value(); }

int g_hookToken = 0;
bool g_problemsReported = false;

struct Install {
  Install() {
    TypeHooks::createComponent = &CreateComponentHook;
    TypeHooks::typeNameOf = &TypeNameOfHook;
    TypeHooks::isA = &IsAHook;
    TypeHooks::invoke = &InvokeHook;
    Engine::RegisterModule(EngineModule{
        "reflect", -1000,
        [] {
          detail::ClearQueuedMessages();
          g_hookToken = Engine::AddHook(FramePoint::PluginEvents, 0, [] { detail::DeliverQueuedMessages(); });
          if (!g_problemsReported) {
            g_problemsReported = true;
            for (const std::string& problem : TypeRegistry::Instance().Problems()) Log::Error(problem);
          }
        },
        [] {
          if (g_hookToken != 0) Engine::RemoveHook(g_hookToken);
          g_hookToken = 0;
          detail::ClearQueuedMessages();
        }});
  }
};

const Install g_install;

}  // namespace
}  // namespace engine
