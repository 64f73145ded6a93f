/*
 * Runs the object and component queries over the scenes held by the Runtime singleton, and passes
 * scene management on to it. Most queries hand a callback down through VisitScenes, VisitObjects
 * and VisitTree, and a callback that returns true ends the whole walk. Searches for one result
 * return true on a match, while collecting queries return false throughout. FindByPath visits only
 * the scenes and their roots, then follows the path from there. Nothing is cached here, so each
 * query walks again.
 */
#include "engine/core/World.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Scenes in query order: normal scenes in load order, then the persistent set.
template <class Visit>
bool VisitScenes(bool includeAssets, const Visit& visit) {
  Runtime& rt = Runtime::Get();
  // Iterates the live scene list, so a visitor must not add or remove scenes.
  for (auto& scene : rt.scenes) {
    if (visit(*scene)) return true;
  }
  if (visit(*rt.persistent)) return true;
  return includeAssets && visit(*rt.assets);
}

template <class Visit>
bool VisitTree(SceneObject& object, const Visit& visit) {
  if (visit(object)) return true;
  Transform& t = object.Transform();
  // The parent was visited before this loop, which makes the walk pre-order. Recursion goes as
  // deep as the hierarchy.
  for (int i = 0; i < t.ChildCount(); ++i) {
    if (VisitTree(t.Child(i)->Object(), visit)) return true;
  }
  return false;
}

// Visits every live object pre-order; stops when visit returns true.
template <class Visit>
bool VisitObjects(bool includeAssets, const Visit& visit) {
  return VisitScenes(includeAssets, [&](Scene& scene) {
    for (SceneObject* root : scene.RootObjects()) {
      // An object pending destruction is hidden from the visitor, but the walk still goes down to
      // its children, which are judged by their own flag.
      if (VisitTree(*root, [&](SceneObject& o) { return !o.IsPendingDestroy() && visit(o); })) return true;
    }
    return false;
  });
}

}  // namespace

Scene& World::ActiveScene() { return *Runtime::Get().active; }
void World::SetActiveScene(Scene& scene) { Runtime::Get().SetActiveScene(scene); }

std::vector<Scene*> World::Scenes() {
  std::vector<Scene*> out;
  // The caller gets its own list and may add or remove scenes while looping over it, but pointers
  // to removed scenes are then no longer valid.
  for (auto& s : Runtime::Get().scenes) out.push_back(s.get());
  return out;
}

Scene& World::PersistentScene() { return *Runtime::Get().persistent; }
Scene& World::AssetScene() { return *Runtime::Get().assets; }

Scene& World::AddScene(std::string_view name, int buildIndex) {
  Runtime& rt = Runtime::Get();
  // The list holds pointers, so the returned reference stays valid when later additions make the
  // list grow.
  rt.scenes.push_back(std::make_unique<Scene>(std::string(name), buildIndex, Scene::Kind::Normal));
  return *rt.scenes.back();
}

void World::RemoveScene(Scene& scene) { Runtime::Get().RemoveScene(scene); }

Event<Scene*, Scene*>& World::ActiveChanged() { return Runtime::Get().activeChanged; }

SceneObject* World::FindByName(std::string_view name) {
  SceneObject* found = nullptr;
  VisitObjects(false, [&](SceneObject& o) {
    // With duplicate names the first active object in query order wins.
    if (o.ActiveInTree() && o.name == name) found = &o;
    return found != nullptr;
  });
  return found;
}

SceneObject* World::FindByPath(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  // "a/b/c" splits into root "a" and rest "b/c". Without a slash, substr takes the whole path as
  // the root name and the rest stays empty.
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  SceneObject* found = nullptr;
  VisitScenes(false, [&](Scene& scene) {
    for (SceneObject* root : scene.RootObjects()) {
      if (root->name != rootName || root->IsPendingDestroy()) continue;
      // A root with the right name but without the rest of the path does not end the search. If
      // two roots are named "a" and only the second has a child "b", "a/b" finds the second one's
      // child.
      if (Transform* t = root->Transform().FindChild(rest)) {
        found = &t->Object();
        return true;
      }
    }
    return false;
  });
  return found;
}

SceneObject* World::FindWithTag(std::string_view tag) {
  SceneObject* found = nullptr;
  VisitObjects(false, [&](SceneObject& o) {
    if (o.ActiveInTree() && o.tag == tag) found = &o;
    return found != nullptr;
  });
  return found;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) {
  std::vector<SceneObject*> out;
  VisitObjects(false, [&](SceneObject& o) {
    if (o.ActiveInTree() && o.tag == tag) out.push_back(&o);
    return false;
  });
  return out;
}

Component* World::FindFirstMatching(SceneObject::Predicate matches) {
  Component* found = nullptr;
  VisitObjects(false, [&](SceneObject& o) {
    if (!o.ActiveInTree()) return false;
    for (const auto& c : o.Components()) {
      // The enabled check comes first, so the predicate is not asked about disabled components.
      if (c->IsActiveAndEnabled() && matches(*c)) {
        found = c.get();
        return true;
      }
    }
    return false;
  });
  return found;
}

std::vector<Component*> World::FindAllMatching(SceneObject::Predicate matches, bool includeInactive,
                                               bool includeAssets) {
  std::vector<Component*> out;
  VisitObjects(includeAssets, [&](SceneObject& o) {
    // Objects in a scene that does not run the lifecycle are accepted whatever their active state;
    // the others must be active in the tree unless includeInactive is set.
    const bool inAssets = o.Scene() != nullptr && !o.Scene()->RunsLifecycle();
    if (!includeInactive && !inAssets && !o.ActiveInTree()) return false;
    for (const auto& c : o.Components()) {
      // Unlike FindFirstMatching, this does not check whether the component is enabled: a disabled
      // one on an active object is returned.
      if (matches(*c)) out.push_back(c.get());
    }
    return false;
  });
  // The walk reaches the asset scene last, so its components would otherwise follow all others
  // however early they were created. Without assets the walk order is kept.
  if (includeAssets) {
    // Creation order across scenes and assets.
    std::stable_sort(out.begin(), out.end(),
                     [](Component* a, Component* b) { return a->CreationSequence() < b->CreationSequence(); });
  }
  return out;
}

std::vector<SceneObject*> World::AllObjects(bool includeAssets) {
  std::vector<SceneObject*> out;
  VisitObjects(includeAssets, [&](SceneObject& o) {
    // Inactive objects are included; those pending destruction were already left out by
    // VisitObjects.
    out.push_back(&o);
    return false;
  });
  return out;
}

}  // namespace engine
