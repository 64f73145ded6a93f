#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Destroy.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "foundation/TypeNameText.h"

namespace Tolvane::SharedUtils {

// A component of which one lives at a time, found or created on first use. A component placed
// in a scene becomes the instance at its creation and stays with its scene; one created on
// demand persists across scene loads. A second instance destroys its own object at creation.
// The recorded instance is a handle, so a destroyed instance reads as none and the next
// Instance() finds or creates another. Main thread only.
template <class T>
class ComponentSingleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* current = s_Instance.Get()) return current;
    T* found = FindInstance();
    if (found == nullptr) found = CreateNewSingleton();
    s_Instance = found;
    return found;
  }

  static bool Exists() { return s_Instance.IsAlive(); }

  static T* FindInstance() { return engine::World::FindFirst<T>(); }

  static T* CreateNewSingleton() {
    engine::SceneObject& object = engine::SceneObject::Create();
    object.KeepAcrossLoads();
    T& component = object.AddComponent<T>();
    object.name = component.GetGameObjectName();
    return &component;
  }

  virtual std::string GetGameObjectName() { return TypeNameText(typeid(T)); }

  static void DestroySingleton() {
    if (!Exists()) return;
    engine::DestroyNow(s_Instance.Get()->Object());
    s_Instance.Reset();
  }

  // Derived types that override this call it first.
  void OnCreate() override {
    T* self = static_cast<T*>(this);
    if (s_Instance.IsAlive() && s_Instance.Get() != self) {
      engine::DestroyNow(Object());
      return;
    }
    s_Instance = self;
  }

 protected:
  ComponentSingleton() = default;

 private:
  static inline engine::Ref<T> s_Instance;
};

}  // namespace Tolvane::SharedUtils
