#include "engine/anim/AnimEventDispatch.h"

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/Variant.h"

namespace engine {

bool DispatchAnimEvent(SceneObject& object, const AnimEvent& event) {
  std::optional<Variant> arg;
  if (const int* i = std::get_if<int>(&event.argument)) arg = Variant(*i);
  if (const float* f = std::get_if<float>(&event.argument)) arg = Variant(*f);
  if (const std::string* s = std::get_if<std::string>(&event.argument)) arg = Variant(*s);
  // Not required: a missing receiver is warned about once by the animator instead.
  return Message(object, event.method, arg ? &*arg : nullptr, false) > 0;
}

}  // namespace engine
