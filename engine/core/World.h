#pragma once

#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentQuery.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Scene;

// The loaded scenes and the queries over them. Queries walk the scenes in load order, then the
// persistent set, each in pre-order, and never return destroyed objects.
class World {
 public:
  static Scene& ActiveScene();
  static void SetActiveScene(Scene& scene);
  // Normal scenes in load order (not the persistent set, not the asset scene).
  static std::vector<Scene*> Scenes();
  static Scene& PersistentScene();
  static Scene& AssetScene();
  // A new, empty, loaded scene after the others.
  static Scene& AddScene(std::string_view name, int buildIndex);
  // Destroys the scene's objects at once (disable, destroy) and removes it. When it was the
  // active scene, the most recently activated remaining scene becomes active.
  static void RemoveScene(Scene& scene);
  // (previous, next), after the active scene changed.
  static Event<Scene*, Scene*>& ActiveChanged();

  // Active objects only.
  static SceneObject* FindByName(std::string_view name);
  // "a/b/c": a root named a, its child b, its child c; active or not.
  static SceneObject* FindByPath(std::string_view path);
  static SceneObject* FindWithTag(std::string_view tag);
  static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);

  // The first active and enabled component of type T.
  template <class T>
  static T* FindFirst() {
    return dynamic_cast<T*>(FindFirstMatching(&detail::IsComponentOf<T>));
  }
  template <class T>
  static std::vector<T*> FindAll(bool includeInactive = false) {
    return detail::CastAll<T>(FindAllMatching(&detail::IsComponentOf<T>, includeInactive, false));
  }
  // Also components of objects in no scene (templates, loaded assets), in creation order.
  template <class T>
  static std::vector<T*> FindAllIncludingAssets() {
    return detail::CastAll<T>(FindAllMatching(&detail::IsComponentOf<T>, true, true));
  }

  static Component* FindFirstMatching(SceneObject::Predicate matches);
  static std::vector<Component*> FindAllMatching(SceneObject::Predicate matches, bool includeInactive,
                                                 bool includeAssets);
  // Every object of every scene (and the persistent set), pre-order.
  static std::vector<SceneObject*> AllObjects(bool includeAssets = false);
};

}  // namespace engine
