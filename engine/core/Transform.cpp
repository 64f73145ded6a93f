/*
 * Keeps an object's placement relative to its parent and works out world values by walking the
 * parent chain on each call, with nothing cached. Placement changes raise a shared revision and
 * queue the watched transforms of the subtree for TakeMoved. Each transform counts the watched
 * ones at or below it, so queueing skips branches without any, and SetParent must carry that count
 * from the old ancestors to the new. Objects are owned by their parent's child list or their
 * scene's root list, and reparenting passes the unique_ptr from one list to the other.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mat4.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// Component-wise division where a zero scale axis gives 0 instead of infinity.
Vec3 DivideScale(Vec3 v, Vec3 scale) {
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(v.x, scale.x), div(v.y, scale.y), div(v.z, scale.z)};
}

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool Transform::Finite(Vec3 v, const char* what) {
  if (IsFinite(v)) return true;
  // One flag serves every kind of value: after a refused position, a refused scale on the same
  // object is dropped silently.
  if (!reportedNonFinite_) {
    reportedNonFinite_ = true;
    Log::Error(std::string("Transform: refused a non-finite ") + what + " on '" + Object().name + "'", &Object());
  }
  return false;
}

bool Transform::Finite(Quat q, const char* what) {
  const bool ok = std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
  return ok || Finite(Vec3(NAN, 0, 0), what);
}

void Transform::SetLocalPosition(Vec3 position) {
  Changed();
  if (Finite(position, "position")) localPosition_ = position;
}

void Transform::SetLocalRotation(Quat rotation) {
  Changed();
  if (Finite(rotation, "rotation")) localRotation_ = rotation.Normalized();
}

void Transform::SetLocalScale(Vec3 scale) {
  Changed();
  if (Finite(scale, "scale")) localScale_ = scale;
}

void Transform::SetLocalEuler(Vec3 degrees) {
  Changed();
  if (Finite(degrees, "rotation")) localRotation_ = Quat::Euler(degrees);
}

// Scales, rotates, then moves, one level at a time up to the root. With local position (10, 0, 0),
// no rotation and scale 2, the point (1, 0, 0) becomes (12, 0, 0) in the parent's space.
Vec3 Transform::PointToWorld(Vec3 p) const {
  const Vec3 inParent = localPosition_ + localRotation_ * Vec3::Scale(localScale_, p);
  return parent_ != nullptr ? parent_->PointToWorld(inParent) : inParent;
}

// Undoes PointToWorld in reverse order: the ancestors first, then position, rotation and scale. In
// the example above, (12, 0, 0) gives (1, 0, 0) again. An axis with scale 0 comes back as 0, so
// points do not survive the round trip there.
Vec3 Transform::PointToLocal(Vec3 world) const {
  const Vec3 inParent = parent_ != nullptr ? parent_->PointToLocal(world) : world;
  return DivideScale(Quat::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vec3 Transform::DirectionToWorld(Vec3 d) const { return Rotation() * d; }
Vec3 Transform::DirectionToLocal(Vec3 d) const { return Quat::Inverse(Rotation()) * d; }

Vec3 Transform::VectorToWorld(Vec3 v) const {
  const Vec3 inParent = localRotation_ * Vec3::Scale(localScale_, v);
  return parent_ != nullptr ? parent_->VectorToWorld(inParent) : inParent;
}

Vec3 Transform::VectorToLocal(Vec3 v) const {
  const Vec3 inParent = parent_ != nullptr ? parent_->VectorToLocal(v) : v;
  return DivideScale(Quat::Inverse(localRotation_) * inParent, localScale_);
}

// localPosition_ is already in the parent's space, so this object's own rotation and scale play no
// part.
Vec3 Transform::Position() const { return parent_ != nullptr ? parent_->PointToWorld(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 position) {
  Changed();
  if (!Finite(position, "position")) return;
  localPosition_ = parent_ != nullptr ? parent_->PointToLocal(position) : position;
}

Quat Transform::Rotation() const {
  // Normalized at each level so that rounding errors do not build up along a deep chain.
  return parent_ != nullptr ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quat rotation) {
  Changed();
  if (!Finite(rotation, "rotation")) return;
  rotation = rotation.Normalized();
  // World rotation is parent * local, so local is inverse(parent) * world.
  localRotation_ = parent_ != nullptr ? (Quat::Inverse(parent_->Rotation()) * rotation).Normalized() : rotation;
}

void Transform::SetEuler(Vec3 degrees) {
  if (Finite(degrees, "rotation")) SetRotation(Quat::Euler(degrees));
}

// Multiplies axis by axis and ignores rotation between levels, so for a rotated child of an
// unevenly scaled parent it is not the full effect that LocalToWorldMatrix carries.
Vec3 Transform::WorldScale() const {
  return parent_ != nullptr ? Vec3::Scale(parent_->WorldScale(), localScale_) : localScale_;
}

void Transform::Translate(Vec3 offset, Space space) {
  if (!Finite(offset, "position")) return;
  if (space == Space::World) {
    SetPosition(Position() + offset);
  } else {
    // The offset is turned but not scaled: under a parent of scale 2, an offset of 1 still moves
    // the object 1 world unit, which SetPosition stores as 0.5.
    SetPosition(Position() + Rotation() * offset);
  }
}

void Transform::RotateZ(float degrees, Space space) { Rotate(Vec3(0, 0, degrees), space); }

void Transform::Rotate(Vec3 euler, Space space) {
  Changed();
  if (!Finite(euler, "rotation")) return;
  const Quat delta = Quat::Euler(euler);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the World case multiplies on the
    // left, to turn about the world's.
    localRotation_ = (localRotation_ * delta).Normalized();
  } else {
    SetRotation(delta * Rotation());
  }
}

Mat4 Transform::LocalToWorldMatrix() const {
  const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ != nullptr ? parent_->LocalToWorldMatrix() * local : local;
}

Mat4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

// ---------------------------------------------------------------------------------------------
// Watching

Transform::~Transform() {
  // The slot is blanked, not erased, because the other queued transforms remember their positions
  // by index. TakeMoved skips the nulls.
  if (queuedAt_ >= 0) moved_[size_t(queuedAt_)] = nullptr;
}

void Transform::AddWatchedBelow(int delta) {
  for (Transform* t = this; t != nullptr; t = t->parent_) t->watchedBelow_ += delta;
}

void Transform::AddWatch() {
  // Only the first watcher changes the counts up the chain: two AddWatch calls make watchers_ 2
  // but add 1 to watchedBelow_.
  if (watchers_++ == 0) AddWatchedBelow(1);
  // Queued at once, so the next TakeMoved reports the starting placement without waiting for a
  // change.
  if (queuedAt_ < 0) {
    queuedAt_ = int32_t(moved_.size());
    moved_.push_back(this);
  }
}

void Transform::RemoveWatch() {
  if (watchers_ == 0) return;
  if (--watchers_ == 0) {
    AddWatchedBelow(-1);
    if (queuedAt_ >= 0) {
      moved_[size_t(queuedAt_)] = nullptr;
      queuedAt_ = -1;
    }
  }
}

void Transform::QueueWatched() {
  if (watchers_ > 0 && queuedAt_ < 0) {
    queuedAt_ = int32_t(moved_.size());
    moved_.push_back(this);
  }
  // A change here also moves the descendants in the world, so watched ones are queued as well. The
  // walk goes on through unwatched children that have a watched transform further down.
  for (SceneObject* child : children_) {
    Transform& t = child->Transform();
    if (t.watchedBelow_ > 0) t.QueueWatched();
  }
}

// Unlike Changed, this neither descends to the children nor consults quiet_.
void Transform::NoteOwnChange() {
  ++revision_;
  if (watchers_ > 0 && queuedAt_ < 0) {
    queuedAt_ = int32_t(moved_.size());
    moved_.push_back(this);
  }
}

void Transform::TakeMoved(std::vector<Transform*>& out) {
  for (Transform* t : moved_) {
    if (t == nullptr) continue;
    // Clearing the index lets the next change queue this transform again; left set, it would block
    // every later queueing.
    t->queuedAt_ = -1;
    out.push_back(t);
  }
  moved_.clear();
}

// ---------------------------------------------------------------------------------------------
// Hierarchy

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

Transform* Transform::Child(int index) const {
  SceneObject* child = children_.At(index);
  return child != nullptr ? &child->Transform() : nullptr;
}

int Transform::SiblingIndex() const {
  SceneObject& self = Object();
  // With neither parent nor scene there is no list to hold a position in.
  if (parent_ == nullptr && self.Scene() == nullptr) return 0;
  const ChildList& list = parent_ != nullptr ? parent_->children_ : SceneRoots(self);
  return std::max(list.IndexOf(self), 0);
}

ChildList& Transform::SceneRoots(const SceneObject& object) {
  return object.Scene()->roots_;
}

void Transform::SetSiblingIndex(int index) {
  SceneObject& self = Object();
  if (parent_ == nullptr && self.Scene() == nullptr) return;
  auto& list = parent_ != nullptr ? parent_->children_ : SceneRoots(self);
  const int from = SiblingIndex();
  index = std::clamp(index, 0, list.Count() - 1);
  if (index == from) return;
  list.Move(from, index);
  if (parent_ != nullptr) {
    for (auto& c : parent_->Object().components_) {
      Component* comp = c.get();
      Runtime::Get().Guarded(comp, [comp] { comp->OnChildrenChanged(); });
    }
  }
}

// The oversized index relies on the clamp in SetSiblingIndex: among 4 siblings it becomes 3.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Takes the first child matching each step and does not go back to try a later one of the same
// name. An empty path returns this transform.
Transform* Transform::FindChild(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty steps are skipped, so "a//b" and "/a/b/" find the same child as "a/b".
    if (step.empty()) continue;
    const Transform* next = nullptr;
    for (SceneObject* child : at->children_) {
      if (child->name == step) {
        next = &child->Transform();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

// A transform counts as a child of itself, and through this SetParent also refuses to make an
// object its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

std::unique_ptr<SceneObject> Transform::TakeFromOwner() {
  SceneObject& self = Object();
  if (parent_ == nullptr && self.Scene() == nullptr) return nullptr;
  ChildList& list = parent_ != nullptr ? parent_->children_ : SceneRoots(self);
  std::unique_ptr<SceneObject> owned = list.Take(self);
  if (!owned) return nullptr;
  // Cleared only after the list has given up the object, as the list was chosen through parent_.
  parent_ = nullptr;
  return owned;
}

void Transform::PlaceUnder(std::unique_ptr<SceneObject> object, Transform* parent, engine::Scene& scene, int index) {
  SceneObject& o = *object;
  auto& list = parent != nullptr ? parent->children_ : scene.roots_;
  o.Transform().parent_ = parent;
  list.Insert(std::move(object), index);
  // The scene is passed down the subtree only when it differs; a move within one scene leaves it
  // alone.
  if (o.Scene() != &scene) o.SetSceneRecursive(&scene);
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  // Rises even when the call then changes nothing; readers of the revision may do a needless sync
  // but miss no move.
  ++revision_;
  SceneObject& self = Object();
  if (parent == parent_) return;
  if (parent != nullptr && parent->IsChildOf(*this)) {
    Log::Error("SetParent: an object cannot become a child of its own descendant", &self);
    return;
  }
  if (self.Scene() == nullptr) return;
  // World values must be read before the move, because they are derived from parent_.
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  const Vec3 worldScale = WorldScale();
  Transform* oldParent = parent_;

  engine::Scene& scene = parent != nullptr ? *parent->Object().Scene() : *self.Scene();
  const int watched = watchedBelow_;
  // The count is taken off while parent_ still leads to the old ancestors, and added to the new
  // ones after the move. With 3 watched transforms in the subtree, each old ancestor loses 3 and
  // each new one gains 3.
  if (watched > 0 && parent_ != nullptr) parent_->AddWatchedBelow(-watched);
  std::unique_ptr<SceneObject> owned = TakeFromOwner();
  if (!owned) return;
  PlaceUnder(std::move(owned), parent, scene, -1);
  if (watched > 0 && parent != nullptr) parent->AddWatchedBelow(watched);
  if (watched > 0 && quiet_ == 0) QueueWatched();

  if (keepWorld) {
    // Re-expresses the saved world values under the new parent: world x 12 and scale 1, below an
    // unrotated root at x 10 with scale 2, become local x 1 and scale 0.5.
    localPosition_ = parent != nullptr ? parent->PointToLocal(worldPosition) : worldPosition;
    localRotation_ =
        parent != nullptr ? (Quat::Inverse(parent->Rotation()) * worldRotation).Normalized() : worldRotation;
    localScale_ = parent != nullptr ? DivideScale(worldScale, parent->WorldScale()) : worldScale;
  }

  Runtime& rt = Runtime::Get();
  // The hooks below can run code that destroys objects or components, so they are held through
  // Refs and tested again before each use.
  Ref<SceneObject> selfRef(self);
  // Parent-changed goes to the moved subtree, children-changed to both parents.
  std::vector<Ref<Component>> notify;
  std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
    for (auto& c : o.components_) notify.emplace_back(c.get());
    for (SceneObject* child : o.Transform().children_) collect(*child);
  };
  // The whole subtree is gathered before the first hook runs, so a hook that changes the hierarchy
  // cannot disturb the walk.
  collect(self);
  for (auto& c : notify) {
    if (c) rt.Guarded(c.Get(), [&c] { c->OnParentChanged(); });
  }
  for (Transform* p : {oldParent, parent}) {
    if (p == nullptr) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : p->Object().components_) comps.emplace_back(c.get());
    for (auto& c : comps) {
      if (c) rt.Guarded(c.Get(), [&c] { c->OnChildrenChanged(); });
    }
  }
  if (selfRef) rt.RefreshActive(self);
}

void Transform::DetachChildren() {
  while (!children_.Empty()) children_.Back()->Transform().SetParent(nullptr, true);
}

}  // namespace engine
