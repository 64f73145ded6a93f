#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Variant.h"

namespace engine {

// How a persistent listener gets its argument: none (Void), the value the event raises with
// (EventDefined, for events that carry one), or the stored static `argument`.
enum class UiListenerMode { EventDefined = 0, Void = 1, Object = 2, Int = 3, Float = 4, String = 5, Bool = 6 };

// A listener stored with scene data: a registered method called by name on a component of
// `target`. `componentType` is the registered type name (a base type's name matches too); when
// empty, the first component whose type registers `methodName` takes the call.
struct UiPersistentListener {
  Ref<SceneObject> target;
  std::string componentType;
  std::string methodName;
  UiListenerMode mode = UiListenerMode::Void;
  // The static argument of the Object, Int, Float, String and Bool modes: an object or
  // component Ref, an int, a float, a string or a bool.
  Variant argument;
  bool enabled = true;
};

}  // namespace engine
