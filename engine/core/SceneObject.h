#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentQuery.h"
#include "engine/core/ComponentSteps.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// An object in a scene: a name, tag and layer, an own active flag, a transform (always its
// first component) and further components. Owned by its parent or, at the root, by its scene.
// Create one with SceneObject::Create; destroy it with Destroy or DestroyNow.
class SceneObject final : public engine::Object {
 public:
  // A new active root object in the active scene.
  static SceneObject& Create(std::string_view name = "New Object");
  // A new root object in `scene` (templates use the asset scene); active unless told otherwise.
  static SceneObject& CreateIn(engine::Scene& scene, std::string_view name, bool active = true);

  ~SceneObject() override;

  std::string tag = "Untagged";

  int Layer() const noexcept { return layer_; }
  // 0..31; other values are refused with an error.
  void SetLayer(int layer);

  bool OwnActive() const noexcept { return ownActive_; }
  bool ActiveInTree() const noexcept { return activeInTree_; }
  // Activation runs creation and enable of the whole subtree inside the call; deactivation
  // runs disable and stops the routines of the subtree's components.
  void SetActive(bool active);

  engine::Scene* Scene() const noexcept { return scene_; }
  // Moves this object's root into the persistent set, which single loads leave alone.
  void KeepAcrossLoads();
  // Moves a root object to another scene (a child is detached to the root first).
  void MoveToScene(engine::Scene& scene);

  engine::Transform& Transform() noexcept { return *transform_; }
  const engine::Transform& Transform() const noexcept { return *transform_; }

  // Adds a component. On an object active in the hierarchy, creation and enable run inside.
  template <class T>
  T& AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    static_assert(!std::is_same_v<T, engine::Transform>, "every object has exactly one transform");
    detail::RememberSteps<T>();
    auto owned = std::make_unique<T>();
    T& component = *owned;
    Attach(std::move(owned));
    return component;
  }
  // By registered type name; null (and an error) for an unknown name.
  Component* AddComponent(std::string_view typeName);
  // Attaches a component made elsewhere (factories, copies).
  Component& Attach(std::unique_ptr<Component> component);

  // Component queries. T may be a component class or an interface a component implements.
  template <class T>
  T* Get() const {
    return dynamic_cast<T*>(FindOwn(&detail::IsComponentOf<T>));
  }
  template <class T>
  std::vector<T*> GetAll() const {
    return detail::CastAll<T>(CollectOwn(&detail::IsComponentOf<T>));
  }
  // Depth first in pre-order, this object first. Inactive objects are skipped unless asked.
  template <class T>
  T* GetInChildren(bool includeInactive = false) const {
    return dynamic_cast<T*>(FindInChildren(&detail::IsComponentOf<T>, includeInactive));
  }
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
    return detail::CastAll<T>(CollectInChildren(&detail::IsComponentOf<T>, includeInactive));
  }
  // This object first, then the nearest ancestor and on up.
  template <class T>
  T* GetInParents(bool includeInactive = false) const {
    return dynamic_cast<T*>(FindInParents(&detail::IsComponentOf<T>, includeInactive));
  }
  template <class T>
  std::vector<T*> GetAllInParents(bool includeInactive = false) const {
    return detail::CastAll<T>(CollectInParents(&detail::IsComponentOf<T>, includeInactive));
  }
  // By registered type name (exact name, or a base type's name).
  Component* Get(std::string_view typeName) const;

  // The union of the steps its components' types use (kept when a component goes).
  uint16_t UsedSteps() const noexcept { return usedSteps_; }
  // Rises whenever some object's UsedSteps gains a step, so that lists filtered by them can
  // tell when to look again.
  static uint64_t StepsRevision() noexcept { return stepsRevision_; }

  // Every component, the transform first, in the order they were added.
  const std::vector<std::unique_ptr<Component>>& Components() const noexcept { return components_; }

  using Predicate = bool (*)(const Component&);
  Component* FindOwn(Predicate matches) const;
  std::vector<Component*> CollectOwn(Predicate matches) const;
  Component* FindInChildren(Predicate matches, bool includeInactive) const;
  std::vector<Component*> CollectInChildren(Predicate matches, bool includeInactive) const;
  Component* FindInParents(Predicate matches, bool includeInactive) const;
  std::vector<Component*> CollectInParents(Predicate matches, bool includeInactive) const;

 private:
  friend class Runtime;
  friend class engine::Transform;
  friend class engine::Scene;

  SceneObject(engine::Scene* scene, std::string_view name, bool active);

  void SetSceneRecursive(engine::Scene* scene);

  std::vector<std::unique_ptr<Component>> components_;
  engine::Transform* transform_ = nullptr;
  engine::Scene* scene_ = nullptr;
  int layer_ = 0;
  uint16_t usedSteps_ = 0;
  static inline uint64_t stepsRevision_ = 0;
  bool ownActive_ = true;
  bool activeInTree_ = false;
};

}  // namespace engine
