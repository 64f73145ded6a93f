#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "foundation/UniqueList.h"

namespace engine {
class Body2D;
class SceneObject;
class Transform;
}  // namespace engine

// Restores a prop that comes apart in play to exactly how it was built: every object of its
// hierarchy is recorded when the resetter is created and put back on demand. Parts that flew
// off can be disconnected so that resets leave them where they are until reconnected.
class ResetDynamicHierarchy : public engine::Component {
 public:
  struct BehaviourActivation {
    engine::Ref<engine::Component> Behaviour;
    bool Enabled = false;
  };
  struct ColliderActivation {
    engine::Ref<engine::Shape2D> Collider;
    bool Enabled = false;
  };
  // One recorded object.
  struct State {
    engine::Ref<engine::Transform> Self;
    bool ActiveSelf = false;
    engine::Ref<engine::Transform> Parent;
    engine::Vec3 Position;
    engine::Quat Rotation;
    engine::Vec3 Scale;
    engine::Ref<engine::Body2D> Body;
    bool WasBodyKinematic = false;
    std::vector<BehaviourActivation> BehaviourEnabledStates;
    std::vector<ColliderActivation> ColliderEnabledStates;
    bool Disconnected = false;

    // Puts the object back as recorded, unless it is disconnected. A scene root keeps its
    // active flag and position unless `alsoRoot`. A resetter being switched off passes itself
    // as `goingOff`: its own object's active flag and its own enabled flag are left alone.
    void Apply(bool alsoRoot, const ResetDynamicHierarchy* goingOff = nullptr) const;
  };

  // Every resetter that has disconnected parts now.
  static inline UniqueList<engine::Ref<ResetDynamicHierarchy>> activeResets;

  bool resetOnDisable = false;
  std::vector<State> initialStates;
  std::unordered_map<engine::Ref<engine::Transform>, std::size_t> lookup;
  UniqueList<engine::Ref<engine::Transform>> disconnectedTransforms;

  void DoReset(bool alsoRoot);
  void Disconnect(engine::SceneObject* target, bool recursive);
  void Disconnect(engine::Transform* target, bool recursive);
  void Reconnect(engine::SceneObject* target, bool applyRoot, bool recursive);
  void Reconnect(engine::Transform* target, bool applyRoot, bool recursive);
  void ReconnectAll();
  // Ends every disconnection of every resetter and restores each hierarchy, root included.
  static void ForceReconnectAll();

  // The recorded state of `target`, or null when it was not part of the hierarchy.
  State* FindState(const engine::Transform* target);

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Record(engine::Transform& transform);
  void ResetStates(bool alsoRoot, const ResetDynamicHierarchy* goingOff);

  bool resetting_ = false;
};
