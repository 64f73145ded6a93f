#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBridgeAttribute.h"

namespace engine {
class Transform;
}

namespace Tolvane {

// A fade group: fades every fade component below it down to the next enabled group. At most
// one per object. Disabling the group component (not its object) hands its children to its
// own parent group until it is enabled again; destroying it hands them over for good.
class NestedFadeGroup : public NestedFadeGroupBase {
 public:
  struct Bridge {
    FadeComponentKind SourceType;
    FadeComponentKind DestinationType;
  };

  // Registered fade components, in registration order.
  std::vector<engine::Ref<NestedFadeGroupBase>> children;
  std::vector<engine::Ref<NestedFadeGroupBase>> childrenTemp;
  std::vector<NestedFadeGroupBase*> runningList;
  static inline std::vector<Bridge> _bridges;
  static inline bool bridgesBuilt_ = false;
  bool childrenValid = false;

  void AddChild(NestedFadeGroupBase* child);
  void RemoveChild(NestedFadeGroupBase* child);
  // Adds the bridged binding to every target below the group (own object and inactive objects
  // included) whose object has none yet.
  void AddMissingBridgeComponents();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnChildrenChanged() override;
  void OnAlphaChanged(float alpha) override;

 private:
  void GetChildrenUntilNextFadeGroup(engine::Transform& parent, std::vector<NestedFadeGroupBase*>& out);
  void HandChildrenToParent();
  static void BuildBridges();
};

}  // namespace Tolvane
