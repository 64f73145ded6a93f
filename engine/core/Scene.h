#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ChildList.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;

// A loaded scene: its root objects in file order. The persistent set (objects kept across
// loads) is a hidden scene of kind Persistent; templates and other assets live in the hidden
// Assets scene, whose objects get no lifecycle calls.
class Scene final : public Object {
 public:
  enum class Kind { Normal, Persistent, Assets };

  Scene(std::string sceneName, int buildIndex, Kind kind);
  ~Scene() override;

  const std::string& Name() const noexcept { return name; }
  int BuildIndex() const noexcept { return buildIndex_; }
  Kind SceneKind() const noexcept { return kind_; }
  bool IsLoaded() const noexcept { return loaded_; }
  bool IsValid() const noexcept { return true; }
  // Whether objects of this scene run the lifecycle (not templates and assets).
  bool RunsLifecycle() const noexcept { return kind_ != Kind::Assets; }

  std::vector<SceneObject*> RootObjects() const;
  int RootCount() const noexcept { return roots_.Count(); }

  void SetLoaded(bool loaded) { loaded_ = loaded; }

 private:
  friend class SceneObject;
  friend class Transform;
  friend class Runtime;

  ChildList roots_;
  int buildIndex_;
  Kind kind_;
  bool loaded_ = true;
};

}  // namespace engine
