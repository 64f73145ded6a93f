#pragma once

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "foundation/TypeNameText.h"

// The game's older single-instance base. The destruction of any T marks the type as quitting,
// after which instance() answers none with a warning; nothing derives from it and that
// behaviour is kept as it was.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* instance() {
    const std::string typeName = TypeNameText(typeid(T));
    if (applicationIsQuitting) {
      engine::Log::Warning("[Singleton] Instance '" + typeName +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::recursive_mutex> lock(_lock);
    if (T* current = _instance.Get()) return current;
    const std::vector<T*> found = engine::World::FindAll<T>();
    _instance = found.empty() ? nullptr : found.front();
    if (found.size() > 1) {
      engine::Log::Error(
          "[Singleton] Something went really wrong  - there should never be more than one singleton! Reopening the "
          "scene might fix it.");
      return _instance.Get();
    }
    if (found.empty()) {
      engine::SceneObject& object = engine::SceneObject::Create();
      T& created = object.AddComponent<T>();
      _instance = &created;
      object.name = "(singleton) " + typeName;
      object.KeepAcrossLoads();
      engine::Log::Info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" + object.name +
                        "' was created to persist across scene loads.");
    }
    return _instance.Get();
  }

  // Derived types that override these call them first.
  void OnCreate() override {
    const std::string id = std::to_string(InstanceId());
    engine::Log::Info("TEST1 - AWAKE - " + id);
    if (!_instance.IsAlive()) {
      engine::Log::Info("TEST2 - NEW INSTANCE - " + id);
      _instance = static_cast<T*>(this);
      Object().KeepAcrossLoads();
    } else if (_instance.Get() != static_cast<T*>(this)) {
      engine::Log::Info("TEST3 - DESTROYED - " + id);
      engine::DestroyNow(Object());
    } else {
      engine::Log::Info("TEST4 - CORRECT INSTANCE - " + id);
    }
  }

  void OnDestroy() override { applicationIsQuitting = true; }

 protected:
  Singleton() = default;

 private:
  static inline engine::Ref<T> _instance;
  static inline std::recursive_mutex _lock;
  static inline bool applicationIsQuitting = false;
};
