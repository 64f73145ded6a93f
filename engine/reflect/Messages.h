#pragma once

#include <string_view>

#include "engine/reflect/Variant.h"

namespace engine {

class SceneObject;

// Named messages: calls the registered method `method` on every component of an object whose
// type registers it (own or inherited), in component order, with at most one argument (the
// overload rules of Method). Disabled components receive messages; objects that are not active
// in the hierarchy do not. Routine methods start on their component. An exception from one
// receiver is logged and the next receiver goes on. Each returns the number of calls made.
//
// With `requireReceiver`, a message nobody received logs the error
// "<Function> \"<method>\" has no receiver on \"<object name>\"", e.g.
// Message "ColorReturnNeutral" has no receiver on "Hero".
// A type that registers the name but has no overload taking the argument's type logs the error
// "Message \"<method>\": <Type>.<method> does not take an argument of type <TypeName>".
int Message(SceneObject& object, std::string_view method, const Variant* arg = nullptr, bool requireReceiver = false);
// The object itself, then each ancestor, nearest first.
int MessageUpwards(SceneObject& object, std::string_view method, const Variant* arg = nullptr,
                   bool requireReceiver = false);
// The object itself, then its active descendants in pre-order, depth first.
int MessageDownwards(SceneObject& object, std::string_view method, const Variant* arg = nullptr,
                     bool requireReceiver = false);

// Queues `method` with the text argument for the active object named `objectName`; it is
// delivered on the main thread in the next frame (at the plug-in events point), never inside
// this call. May be called from any thread. An object that cannot be found by then logs the
// error "MessageToNamed: no object named \"<name>\"".
void MessageToNamed(std::string_view objectName, std::string_view method, std::string_view text);

}  // namespace engine
