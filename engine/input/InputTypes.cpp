// Registration of the input enums that data stores (key numbers in settings and scene data,
// control types in controller mappings), with the names the key and control tables give.

#include <deque>
#include <string>

#include "engine/input/InputControlType.h"
#include "engine/input/Key.h"
#include "engine/reflect/Reflect.h"

namespace {

// The registry keeps member names as views; these texts live for the whole run.
const std::string& Keep(std::string text) {
  static std::deque<std::string> kept;
  return kept.emplace_back(std::move(text));
}

}  // namespace

REFLECT_ENUM(engine::Key, "Key") {
  for (int number = 0; number < engine::KeyCount; ++number) {
    if (!engine::IsValidKey(number)) continue;
    const auto key = static_cast<engine::Key>(number);
    reflect.Value(Keep(engine::KeyName(key)), key);
  }
}

REFLECT_ENUM(engine::InputControlType, "InputControlType") {
  reflect.Value("None", engine::InputControlType::None);
  for (engine::InputControlType type : engine::AllControlTypes()) reflect.Value(Keep(engine::ControlTypeName(type)), type);
}
