/*
 * Forwards pool calls made on a template or an instance to the static functions of ObjectPool, and
 * keeps no state of its own. Component overloads first turn the component into its scene object,
 * and the templated Spawn calls turn the resulting object back into a component. Null passes
 * through both conversions as null, so ObjectPool alone decides what a missing template means.
 */
#pragma once

#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "foundation/ObjectPool.h"

// The pool's operations as calls on the template or instance itself, for a scene object or a
// component (which stands for its object). Spawning a component template answers the new
// instance's component of the same type.
class ObjectPoolExtensions final {
 public:
  ObjectPoolExtensions() = delete;

  // An empty pool, or one of `initialPoolSize` instances; neither runs on-demand set-up.
  static void CreatePool(engine::SceneObject* prefab) { ObjectPool::CreatePool(prefab, 0, false); }
  static void CreatePool(engine::SceneObject* prefab, int initialPoolSize) {
    ObjectPool::CreatePool(prefab, initialPoolSize, false);
  }
  // The constraint limits T to Component and its derived types; other pointer types drop out of
  // overload resolution instead of failing inside the body.
  template <class T>
    requires std::is_base_of_v<engine::Component, T>
  static void CreatePool(T* prefab, int initialPoolSize = 0) {
    // ObjectOf yields a scene object pointer, so this picks the overload above and does not
    // recurse.
    CreatePool(ObjectOf(prefab), initialPoolSize);
  }

  static engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Transform* parent, engine::Vec3 position,
                                    engine::Quat rotation) {
    return ObjectPool::Spawn(prefab, parent, position, rotation);
  }
  static engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Vec3 position, engine::Quat rotation) {
    return ObjectPool::Spawn(prefab, position, rotation);
  }
  static engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Transform* parent, engine::Vec3 position) {
    return ObjectPool::Spawn(prefab, parent, position);
  }
  static engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Vec3 position) {
    return ObjectPool::Spawn(prefab, position);
  }
  // Position and rotation are left to ObjectPool, which passes default-constructed values for
  // both.
  static engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Transform* parent) {
    return ObjectPool::Spawn(prefab, parent);
  }
  static engine::SceneObject* Spawn(engine::SceneObject* prefab) { return ObjectPool::Spawn(prefab); }

  // The component is looked up by the static type of the pointer, not by what it points at. The
  // result is null when no object was spawned or when the spawned object has no T.
  template <class T>
    requires std::is_base_of_v<engine::Component, T>
  static T* Spawn(T* prefab) {
    return ComponentOf<T>(ObjectPool::Spawn(ObjectOf(prefab)));
  }
  // No component form takes a parent, so the position is applied to an instance without one.
  template <class T>
    requires std::is_base_of_v<engine::Component, T>
  static T* Spawn(T* prefab, engine::Vec3 position) {
    return ComponentOf<T>(ObjectPool::Spawn(ObjectOf(prefab), position));
  }
  template <class T>
    requires std::is_base_of_v<engine::Component, T>
  static T* Spawn(T* prefab, engine::Vec3 position, engine::Quat rotation) {
    return ComponentOf<T>(ObjectPool::Spawn(ObjectOf(prefab), position, rotation));
  }

  // Takes an instance, not the template that the neighbouring calls expect.
  static void Recycle(engine::SceneObject* obj) { ObjectPool::Recycle(obj); }
  // The component must sit on the instance's own object; one on a child object would name that
  // child, which is not what the pool handed out.
  static void Recycle(engine::Component* obj) { ObjectPool::Recycle(ObjectOf(obj)); }

  static void RecycleAll(engine::SceneObject* prefab) { ObjectPool::RecycleAll(prefab); }

  static int CountPooled(const engine::SceneObject* prefab) { return ObjectPool::CountPooled(prefab); }
  static int CountSpawned(const engine::SceneObject* prefab) { return ObjectPool::CountSpawned(prefab); }

  static std::vector<engine::SceneObject*>& GetSpawned(const engine::SceneObject* prefab,
                                                       std::vector<engine::SceneObject*>& list, bool appendList) {
    return ObjectPool::GetSpawned(prefab, list, appendList);
  }
  // Earlier contents of the list are dropped; pass true for appendList to gather several templates
  // in one list.
  static std::vector<engine::SceneObject*>& GetSpawned(const engine::SceneObject* prefab,
                                                       std::vector<engine::SceneObject*>& list) {
    return ObjectPool::GetSpawned(prefab, list, false);
  }
  // Builds a new vector on each call; the overloads that take a list let a caller reuse its
  // storage.
  static std::vector<engine::SceneObject*> GetSpawned(const engine::SceneObject* prefab) {
    std::vector<engine::SceneObject*> list;
    ObjectPool::GetSpawned(prefab, list, false);
    // Returned by value, because the reference that ObjectPool gives back names this local list.
    return list;
  }
  static std::vector<engine::SceneObject*>& GetPooled(const engine::SceneObject* prefab,
                                                      std::vector<engine::SceneObject*>& list, bool appendList) {
    return ObjectPool::GetPooled(prefab, list, appendList);
  }
  static std::vector<engine::SceneObject*>& GetPooled(const engine::SceneObject* prefab,
                                                      std::vector<engine::SceneObject*>& list) {
    return ObjectPool::GetPooled(prefab, list, false);
  }
  static std::vector<engine::SceneObject*> GetPooled(const engine::SceneObject* prefab) {
    std::vector<engine::SceneObject*> list;
    ObjectPool::GetPooled(prefab, list, false);
    return list;
  }

  // Only parked instances are destroyed; handed-out ones stay in use.
  static void DestroyPooled(engine::SceneObject* prefab) { ObjectPool::DestroyPooled(prefab); }
  static void DestroyPooled(engine::Component* prefab) { ObjectPool::DestroyPooled(ObjectOf(prefab)); }
  static void DestroyAll(engine::SceneObject* prefab) { ObjectPool::DestroyAll(prefab); }
  static void DestroyAll(engine::Component* prefab) { ObjectPool::DestroyAll(ObjectOf(prefab)); }

 private:
  // Object() returns a reference, so the null test has to come before the call.
  static engine::SceneObject* ObjectOf(engine::Component* component) {
    return component != nullptr ? &component->Object() : nullptr;
  }
  // Needs no constraint of its own, since only the constrained Spawn overloads call it.
  template <class T>
  static T* ComponentOf(engine::SceneObject* object) {
    return object != nullptr ? object->Get<T>() : nullptr;
  }
};
