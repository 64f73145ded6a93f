#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ChildList.h"
#include "engine/core/Component.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

class SceneObject;
class Scene;
struct Mat4;

enum class Space { World, Self };

// Placement of a scene object: local position, rotation and scale relative to the parent,
// and the ordered children. World values are derived from the parent chain on every read.
// Non-finite values are refused with one error per object and leave the placement as it was.
class Transform final : public Component {
 public:
  Vec3 LocalPosition() const noexcept { return localPosition_; }
  void SetLocalPosition(Vec3 position);
  Quat LocalRotation() const noexcept { return localRotation_; }
  void SetLocalRotation(Quat rotation);
  Vec3 LocalScale() const noexcept { return localScale_; }
  void SetLocalScale(Vec3 scale);
  // Euler angles in degrees, each read back in [0, 360).
  Vec3 LocalEuler() const { return localRotation_.EulerAngles(); }
  void SetLocalEuler(Vec3 degrees);

  Vec3 Position() const;
  void SetPosition(Vec3 position);
  Quat Rotation() const;
  void SetRotation(Quat rotation);
  Vec3 Euler() const { return Rotation().EulerAngles(); }
  void SetEuler(Vec3 degrees);
  // The product of the scales up the chain.
  Vec3 WorldScale() const;

  Vec3 PointToWorld(Vec3 localPoint) const;
  Vec3 PointToLocal(Vec3 worldPoint) const;
  // Rotation only.
  Vec3 DirectionToWorld(Vec3 localDirection) const;
  Vec3 DirectionToLocal(Vec3 worldDirection) const;
  // Rotation and scale.
  Vec3 VectorToWorld(Vec3 localVector) const;
  Vec3 VectorToLocal(Vec3 worldVector) const;
  Vec3 Right() const { return DirectionToWorld(Vec3::Right()); }
  Vec3 Up() const { return DirectionToWorld(Vec3::Up()); }
  Vec3 Forward() const { return DirectionToWorld(Vec3::Forward()); }

  void Translate(Vec3 offset, Space space = Space::Self);
  void RotateZ(float degrees, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);

  Mat4 LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const;

  // Hierarchy. A null parent makes the object a root of its scene. With keepWorld the world
  // placement stays as it was; otherwise the local values are kept.
  Transform* Parent() const noexcept { return parent_; }
  void SetParent(Transform* parent, bool keepWorld = true);
  Transform& Root();
  int ChildCount() const noexcept { return children_.Count(); }
  // Null outside 0..ChildCount()-1.
  Transform* Child(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Children by name, "a/b" descending; null when any step is missing.
  Transform* FindChild(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  // Makes every child a root of the scene, keeping world placement.
  void DetachChildren();

  // Rises whenever any transform's placement, parent or object layer changes, so that systems
  // mirroring placements (physics) can skip their sync when nothing moved.
  static uint64_t Revision() noexcept { return revision_; }
  static void NoteChange() noexcept { ++revision_; }

  // Watching, for the systems that mirror placements of a few objects among many: a watched
  // transform is queued once whenever its world placement may have changed (it or an ancestor
  // was set or moved to another parent, or its object's layer changed), until the queue is
  // taken. Watches count: each AddWatch needs one RemoveWatch. A transform that goes away
  // leaves the queue.
  void AddWatch();
  void RemoveWatch();
  // Appends the queued transforms to `out` and empties the queue.
  static void TakeMoved(std::vector<Transform*>& out);
  // Queues this transform if watched (its object's layer changed).
  void NoteOwnChange();
  // Placement changes made while one is alive are not queued: the watcher writing back the
  // placements it computed itself.
  struct QuietScope {
    QuietScope() noexcept { ++quiet_; }
    ~QuietScope() { --quiet_; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;
  };

  ~Transform() override;

 private:
  friend class SceneObject;
  friend class Runtime;
  friend class Scene;
  friend class ChildList;

  // Removes the object from its parent's children or its scene's roots and hands it over.
  std::unique_ptr<SceneObject> TakeFromOwner();
  static ChildList& SceneRoots(const SceneObject& object);
  static void PlaceUnder(std::unique_ptr<SceneObject> object, Transform* parent, engine::Scene& scene, int index);
  bool Finite(Vec3 v, const char* what);
  bool Finite(Quat q, const char* what);
  // Every placement change comes through here.
  void Changed() noexcept {
    ++revision_;
    if (watchedBelow_ > 0 && quiet_ == 0) QueueWatched();
  }
  void QueueWatched();
  void AddWatchedBelow(int delta);

  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1.0f, 1.0f, 1.0f};
  Transform* parent_ = nullptr;
  ChildList children_;
  uint32_t listSlot_ = 0;  // where it stands in its owner's list
  int watchers_ = 0;
  int watchedBelow_ = 0;    // transforms with watchers in this subtree, this one included
  int32_t queuedAt_ = -1;   // index in the moved queue
  bool reportedNonFinite_ = false;
  static inline uint64_t revision_ = 0;
  static inline int quiet_ = 0;
  static inline std::vector<Transform*> moved_;
};

}  // namespace engine
