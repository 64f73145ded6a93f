#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/SceneObject.h"

namespace Tolvane {

// A component kind as the bridges need it: a test for "is one" and a way to add one.
struct FadeComponentKind {
  std::string name;  // the C++ type name, for a stable order
  engine::SceneObject::Predicate isA = nullptr;
  engine::Component& (*add)(engine::SceneObject&) = nullptr;

  template <class T>
  static FadeComponentKind Of() {
    return {typeid(T).name(), &engine::detail::IsComponentOf<T>,
            [](engine::SceneObject& object) -> engine::Component& { return object.AddComponent<T>(); }};
  }
};

// Marks a binding kind with the component kinds it binds to; groups add the binding to every
// object below them that has one of those targets. Marks are made at start-up, before any
// group is enabled.
class NestedFadeGroupBridgeAttribute {
 public:
  std::vector<FadeComponentKind> TargetTypes;

  struct Marked;

  template <class Binding, class... Targets>
  static bool Mark();
  // Every marked binding kind, sorted by name so the bridge order is the same in every run.
  static const std::vector<Marked>& AllMarked();

 private:
  static std::vector<Marked>& MarkedKinds();
};

struct NestedFadeGroupBridgeAttribute::Marked {
  FadeComponentKind binding;
  NestedFadeGroupBridgeAttribute attribute;
};

template <class Binding, class... Targets>
bool NestedFadeGroupBridgeAttribute::Mark() {
  NestedFadeGroupBridgeAttribute attribute;
  attribute.TargetTypes = {FadeComponentKind::Of<Targets>()...};
  MarkedKinds().push_back({FadeComponentKind::Of<Binding>(), std::move(attribute)});
  return true;
}

}  // namespace Tolvane
